#pragma once

// JIS X 0212 kanji (rows 16-77, codes 0x3021-0x6D7E) that JIS X 0213 also holds: 2,743 of them.

// The Shift_JIS-2004 code of the same character in JIS X 0213; 0 for any other code.
unsigned LookupJisTable(unsigned jis0212);

// The character of a code that LookupJisTable knows; 0 for any other code.
char16_t Jis0212Character(unsigned jis0212);
