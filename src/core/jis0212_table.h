#pragma once

// The kanji rows 16-77 of JIS X 0212 (codes 0x3021-0x6D7E), generated from glibc's EUC-JP and
// SHIFT_JISX0213 by scripts/gen_code_tables.py. Index: (row byte - 0x30) * 94 + (cell byte - 0x21).

constexpr int kJis0212KanjiCount = (0x6E - 0x30) * 94;

extern const unsigned short kJis0212ToSjis2004[kJis0212KanjiCount];
extern const char16_t kJis0212ToUnicode[kJis0212KanjiCount];
