#pragma once

// Guesses the encoding of a received buffer: 1200 (UTF-16LE with CR or LF), 50220 (ISO-2022-JP
// escapes), 65001 (UTF-8), 932 (Shift_JIS), 51932 (EUC-JP), 65000 (7-bit text without escapes), or -1
// when undecided. Never reads outside the buffer.
int DetectCodePage(const char* bytes, int length);
