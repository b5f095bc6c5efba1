#include "core/sjis_jis.h"

unsigned sjis_detail::MapIbmExtendedRow(unsigned sjis)
{
    struct Shift
    {
        unsigned first;
        unsigned last;
        unsigned delta;
    };
    static constexpr Shift kShifts[] = {
        {0xFA40, 0xFA49, 0x0B51}, {0xFA4A, 0xFA53, 0x72F6}, {0xFA5C, 0xFA7E, 0x0D1C}, {0xFA80, 0xFA9B, 0x0D1D},
        {0xFA9C, 0xFAFC, 0x0D1C}, {0xFB40, 0xFB5B, 0x0D5F}, {0xFB5C, 0xFB7E, 0x0D1C}, {0xFB80, 0xFB9B, 0x0D1D},
        {0xFB9C, 0xFBFC, 0x0D1C}, {0xFC40, 0xFC4B, 0x0D5F},
    };
    static constexpr unsigned kSigns[] = {0xEEFA, 0xEEFB, 0xEEFC, 0x878A, 0x8782, 0x8784, 0x879A};
    if (sjis >= 0xFA55 && sjis <= 0xFA5B)
        return kSigns[sjis - 0xFA55];
    for (const Shift& shift : kShifts)
        if (sjis >= shift.first && sjis <= shift.last)
            return sjis - shift.delta;
    return sjis;
}
