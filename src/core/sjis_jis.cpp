#include "core/sjis_jis.h"

namespace {

// Plane-2 rows of the lead bytes 0xF0-0xF4: the row for trail bytes up to 0x9E, then the row above.
constexpr int kPlane2LowLeadRows[5][2] = {{1, 8}, {3, 4}, {5, 12}, {13, 14}, {15, 78}};

// Trail byte of a cell: the odd-row trails (0x40-0x9E, 0x7F skipped) or the even-row ones (0x9F-0xFC).
unsigned TrailOf(int cell, bool secondRow)
{
    if (secondRow)
        return static_cast<unsigned>(cell + 0x9E);
    return static_cast<unsigned>(cell + (cell < 64 ? 0x3F : 0x40));
}

} // namespace

unsigned MapIbmExtendedToNec(unsigned sjis)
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
    if (sjis < 0xFA40 || sjis > 0xFC4B)
        return sjis;
    if (sjis >= 0xFA55 && sjis <= 0xFA5B)
        return kSigns[sjis - 0xFA55];
    for (const Shift& shift : kShifts)
        if (sjis >= shift.first && sjis <= shift.last)
            return sjis - shift.delta;
    return sjis;
}

unsigned SjisToJis(unsigned sjis, int* plane)
{
    unsigned lead = sjis >> 8;
    unsigned trail = sjis & 0xFF;
    bool secondRow = trail > 0x9E;
    unsigned cell = trail < 0x80 ? trail - 0x1F : (trail <= 0x9E ? trail - 0x20 : trail - 0x7E);
    unsigned row;
    if (lead <= 0xEF) {
        *plane = 1;
        row = 2 * (lead - (lead <= 0x9F ? 0x70 : 0xB0)) - 1 + (secondRow ? 1 : 0);
    } else {
        *plane = 2;
        int number = lead <= 0xF4 ? kPlane2LowLeadRows[lead - 0xF0][secondRow ? 1 : 0]
                                  : 79 + 2 * static_cast<int>(lead - 0xF5) + (secondRow ? 1 : 0);
        row = static_cast<unsigned>(number) + 0x20;
    }
    return (row << 8) | cell;
}

unsigned JisToSjis(unsigned jis, int plane)
{
    int row = static_cast<int>(jis >> 8) - 0x20;
    int cell = static_cast<int>(jis & 0xFF) - 0x20;
    if (plane == 1) {
        unsigned lead = static_cast<unsigned>((row + 1) / 2) + (row <= 62 ? 0x80 : 0xC0);
        return (lead << 8) | TrailOf(cell, row % 2 == 0);
    }
    for (int i = 0; i < 5; ++i) {
        for (int second = 0; second < 2; ++second)
            if (kPlane2LowLeadRows[i][second] == row)
                return ((0xF0u + static_cast<unsigned>(i)) << 8) | TrailOf(cell, second != 0);
    }
    if (row >= 79)
        return ((0xF5u + static_cast<unsigned>(row - 79) / 2) << 8) | TrailOf(cell, (row - 79) % 2 != 0);
    return 0;
}
