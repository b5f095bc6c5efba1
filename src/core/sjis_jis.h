#pragma once

// Arithmetic between Shift_JIS codes (lead << 8 | trail) and JIS codes (row byte << 8 | cell byte,
// both 0x21-0x7E) of JIS X 0208 / JIS X 0213, after the Shift_JIS-2004 layout: lead bytes
// 0x81-0xEF hold plane 1, 0xF0-0xFC the rows of plane 2.

// Codes of the IBM extension rows (0xFA40-0xFC4B) become the codes of the same characters in the
// NEC rows, which JIS rows hold; every other code is returned unchanged (0xFA54 included).
unsigned MapIbmExtendedToNec(unsigned sjis);

// The JIS code of a two-byte Shift_JIS code and its plane (1 or 2). The input must have a lead byte
// 0x81-0x9F or 0xE0-0xFC and a trail byte 0x40-0x7E or 0x80-0xFC.
unsigned SjisToJis(unsigned sjis, int* plane);

// The Shift_JIS code of a JIS code of the given plane; both bytes must be 0x21-0x7E. Plane 2 has a
// Shift_JIS form only in rows 1, 3, 4, 5, 8, 12-15 and 78-94: other rows yield 0.
unsigned JisToSjis(unsigned jis, int plane);
