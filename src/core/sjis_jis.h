#pragma once

// Arithmetic between Shift_JIS codes (lead << 8 | trail) and JIS codes (row byte << 8 | cell byte,
// both 0x21-0x7E) of JIS X 0208 / JIS X 0213, after the Shift_JIS-2004 layout: lead bytes
// 0x81-0xEF hold plane 1, 0xF0-0xFC the rows of plane 2. Inline: the coder runs them per character.

namespace sjis_detail {

// Plane-2 rows of the lead bytes 0xF0-0xF4: the row for trail bytes up to 0x9E, then the other one.
inline constexpr int kPlane2LowLeadRows[5][2] = {{1, 8}, {3, 4}, {5, 12}, {13, 14}, {15, 78}};

// Trail byte of a cell: the first-row trails (0x40-0x9E, 0x7F skipped) or the second-row ones (0x9F-0xFC).
constexpr unsigned TrailOf(int cell, bool secondRow)
{
    if (secondRow)
        return static_cast<unsigned>(cell + 0x9E);
    return static_cast<unsigned>(cell + (cell < 64 ? 0x3F : 0x40));
}

unsigned MapIbmExtendedRow(unsigned sjis);

} // namespace sjis_detail

// Codes of the IBM extension rows (0xFA40-0xFC4B) become the codes of the same characters in the
// NEC rows, which JIS rows hold; every other code is returned unchanged (0xFA54 included).
inline unsigned MapIbmExtendedToNec(unsigned sjis)
{
    return sjis < 0xFA40 || sjis > 0xFC4B ? sjis : sjis_detail::MapIbmExtendedRow(sjis);
}

// The JIS code of a two-byte Shift_JIS code and its plane (1 or 2). The input must have a lead byte
// 0x81-0x9F or 0xE0-0xFC and a trail byte 0x40-0x7E or 0x80-0xFC.
inline unsigned SjisToJis(unsigned sjis, int* plane)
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
        int number = lead <= 0xF4 ? sjis_detail::kPlane2LowLeadRows[lead - 0xF0][secondRow ? 1 : 0]
                                  : 79 + 2 * static_cast<int>(lead - 0xF5) + (secondRow ? 1 : 0);
        row = static_cast<unsigned>(number) + 0x20;
    }
    return (row << 8) | cell;
}

// The Shift_JIS code of a JIS code of the given plane; both bytes must be 0x21-0x7E. Plane 2 has a
// Shift_JIS form only in rows 1, 3, 4, 5, 8, 12-15 and 78-94: other rows yield 0.
inline unsigned JisToSjis(unsigned jis, int plane)
{
    using sjis_detail::TrailOf;
    int row = static_cast<int>(jis >> 8) - 0x20;
    int cell = static_cast<int>(jis & 0xFF) - 0x20;
    if (plane == 1) {
        unsigned lead = static_cast<unsigned>((row + 1) / 2) + (row <= 62 ? 0x80 : 0xC0);
        return (lead << 8) | TrailOf(cell, row % 2 == 0);
    }
    for (int i = 0; i < 5; ++i) {
        for (int second = 0; second < 2; ++second)
            if (sjis_detail::kPlane2LowLeadRows[i][second] == row)
                return ((0xF0u + static_cast<unsigned>(i)) << 8) | TrailOf(cell, second != 0);
    }
    if (row >= 79)
        return ((0xF5u + static_cast<unsigned>(row - 79) / 2) << 8) | TrailOf(cell, (row - 79) % 2 != 0);
    return 0;
}
