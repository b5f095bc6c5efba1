#include "core/jis0212.h"

#include "core/jis0212_table.h"

namespace {

int KanjiIndex(unsigned jis)
{
    unsigned row = jis >> 8;
    unsigned cell = jis & 0xFF;
    if (row < 0x30 || row > 0x6D || cell < 0x21 || cell > 0x7E)
        return -1;
    return static_cast<int>((row - 0x30) * 94 + (cell - 0x21));
}

} // namespace

unsigned LookupJisTable(unsigned jis0212)
{
    int index = KanjiIndex(jis0212);
    return index < 0 ? 0 : kJis0212ToSjis2004[index];
}

char16_t Jis0212Character(unsigned jis0212)
{
    int index = KanjiIndex(jis0212);
    return index < 0 ? char16_t(0) : kJis0212ToUnicode[index];
}
