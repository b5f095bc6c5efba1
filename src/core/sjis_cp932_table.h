#pragma once

// Code page 932 (Shift_JIS with the Windows extensions) as tables, generated from glibc's CP932
// by scripts/gen_code_tables.py. Lead bytes are 0x81-0x9F and 0xE0-0xFC, trail bytes 0x40-0x7E
// and 0x80-0xFC.

constexpr int kCp932LeadCount = 60;
constexpr int kCp932TrailCount = 0xFD - 0x40;
constexpr char16_t kCp932NoChar = 0xFFFF;

extern const char16_t kCp932SingleByte[256];
extern const char16_t kCp932DoubleByte[kCp932LeadCount][kCp932TrailCount];
extern const unsigned char kCp932EncodeIndex[256];
extern const unsigned short kCp932EncodePages[][256];
