#!/usr/bin/env python3
"""Generates the conversion tables of the Japanese coder from glibc's iconv converters.

  src/core/sjis_cp932_table.cpp  code page 932 both ways, taken from glibc's "CP932"
  src/core/jis0212_table.cpp     JIS X 0212 kanji (rows 16-77) with their Shift_JIS-2004 codes,
                                 taken from glibc's "EUC-JP" (JIS X 0212 through its 0x8F
                                 sequences) and "SHIFT_JISX0213", matched by Unicode character

Run from the repository root on a glibc system: python3 scripts/gen_code_tables.py
"""

import ctypes
import ctypes.util
import errno
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

_libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
_libc.iconv_open.restype = ctypes.c_void_p
_libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
_libc.iconv.restype = ctypes.c_size_t
_libc.iconv.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t),
                        ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t)]
_FAILED = ctypes.c_size_t(-1).value


class Iconv:
    """One glibc converter; a call converts one whole input from the initial state."""

    def __init__(self, to_code, from_code):
        self.cd = _libc.iconv_open(to_code.encode(), from_code.encode())
        if self.cd == ctypes.c_void_p(-1).value:
            sys.exit("iconv has no converter from %s to %s" % (from_code, to_code))

    def __call__(self, data):
        """The converted bytes, or the errno (EILSEQ, EINVAL) when the input does not convert."""
        _libc.iconv(self.cd, None, None, None, None)
        in_buf = ctypes.create_string_buffer(data, len(data))
        in_ptr = ctypes.c_char_p(ctypes.addressof(in_buf))
        in_left = ctypes.c_size_t(len(data))
        out_buf = ctypes.create_string_buffer(64)
        out_ptr = ctypes.c_char_p(ctypes.addressof(out_buf))
        out_left = ctypes.c_size_t(64)
        if _libc.iconv(self.cd, ctypes.byref(in_ptr), ctypes.byref(in_left), ctypes.byref(out_ptr),
                       ctypes.byref(out_left)) == _FAILED:
            return ctypes.get_errno()
        _libc.iconv(self.cd, None, None, ctypes.byref(out_ptr), ctypes.byref(out_left))
        return out_buf.raw[:64 - out_left.value]


def utf16_unit(converted):
    """The single UTF-16 unit of a conversion result, or None for an error or anything longer."""
    if isinstance(converted, int) or len(converted) != 2:
        return None
    return int.from_bytes(converted, "little")


CP932_LEADS = list(range(0x81, 0xA0)) + list(range(0xE0, 0xFD))
CP932_TRAILS = list(range(0x40, 0xFD))  # 0x7F is no trail byte: its entries stay empty
NO_CHAR = 0xFFFF


def cp932_tables():
    decode = Iconv("UTF-16LE", "CP932")
    encode = Iconv("CP932", "UTF-16LE")

    single = []
    for byte in range(256):
        converted = decode(bytes([byte]))
        if converted == errno.EINVAL:
            if byte not in CP932_LEADS:
                sys.exit("CP932: unexpected lead byte 0x%02X" % byte)
            single.append(NO_CHAR)
            continue
        if byte in CP932_LEADS:
            sys.exit("CP932: 0x%02X is not a lead byte" % byte)
        unit = utf16_unit(converted)
        single.append(NO_CHAR if unit is None else unit)

    double = []
    for lead in CP932_LEADS:
        row = []
        for trail in CP932_TRAILS:
            unit = utf16_unit(decode(bytes([lead, trail])))
            row.append(NO_CHAR if unit is None or trail == 0x7F else unit)
        double.append(row)

    # Encoding: every BMP character outside the surrogates, in pages of 256.
    pages = {}
    for char in range(0x10000):
        if 0xD800 <= char <= 0xDFFF:
            continue
        converted = encode(char.to_bytes(2, "little"))
        if isinstance(converted, int):
            continue
        if len(converted) == 1:
            code = converted[0]
        elif len(converted) == 2:
            code = (converted[0] << 8) | converted[1]
        else:
            sys.exit("CP932: U+%04X encodes to %d bytes" % (char, len(converted)))
        pages.setdefault(char >> 8, [0] * 256)[char & 0xFF] = code
    return single, double, pages


def jis0212_table():
    decode = Iconv("UTF-16LE", "EUC-JP")
    encode = Iconv("SHIFT_JISX0213", "UTF-16LE")
    chars = []
    sjis = []
    for row in range(0x30, 0x6E):
        for cell in range(0x21, 0x7F):
            unit = utf16_unit(decode(bytes([0x8F, row | 0x80, cell | 0x80])))
            code = 0
            if unit is not None:
                converted = encode(unit.to_bytes(2, "little"))
                if not isinstance(converted, int) and len(converted) == 2:
                    code = (converted[0] << 8) | converted[1]
            # Only characters that JIS X 0213 also holds are kept.
            chars.append(unit if code else 0)
            sjis.append(code)
    return chars, sjis


def format_rows(values, per_line, width, indent="    "):
    lines = []
    for start in range(0, len(values), per_line):
        chunk = values[start:start + per_line]
        lines.append(indent + ", ".join("0x%0*X" % (width, v) for v in chunk) + ",")
    return "\n".join(lines)


def c_array(comment, declaration, values, width=4, per_line=12):
    """A commented C++ array definition; values is a flat list, or a list of rows for a 2-D array."""
    out = ["// " + line for line in comment.split("\n")]
    out.append(declaration + " = {")
    if values and isinstance(values[0], list):
        for row in values:
            out += ["    {", format_rows(row, per_line, width, " " * 8), "    },"]
    else:
        out.append(format_rows(values, per_line, width))
    out.append("};")
    return "\n".join(out)


def write_source(path, header, arrays):
    text = "// Generated by scripts/gen_code_tables.py from glibc's iconv tables; do not edit.\n\n"
    text += '#include "%s"\n\n' % header
    text += "\n\n".join(arrays) + "\n"
    with open(path, "w") as f:
        f.write(text)


def write_cp932(path):
    single, double, pages = cp932_tables()
    page_numbers = sorted(pages)
    index = [0xFF] * 256
    for slot, page in enumerate(page_numbers):
        index[page] = slot
    write_source(path, "core/sjis_cp932_table.h", [
        c_array("Byte to character; 0xFFFF for a lead byte or a byte without a character.",
                "const char16_t kCp932SingleByte[256]", single),
        c_array("[lead slot][trail - 0x40] to character; 0xFFFF where the pair has none.",
                "const char16_t kCp932DoubleByte[kCp932LeadCount][kCp932TrailCount]", double),
        c_array("High byte of a character to its slot in kCp932EncodePages; 0xFF for a page without codes.",
                "const unsigned char kCp932EncodeIndex[256]", index, width=2, per_line=16),
        c_array("Low byte of a character to its code (a byte, or lead << 8 | trail); 0 where it has none.",
                "const unsigned short kCp932EncodePages[][256]", [pages[page] for page in page_numbers]),
    ])
    return len(page_numbers)


def write_jis0212(path):
    chars, sjis = jis0212_table()
    write_source(path, "core/jis0212_table.h", [
        c_array("(row - 0x30) * 94 + (cell - 0x21) of a JIS X 0212 kanji code to the Shift_JIS-2004 code of\n"
                "the same character; 0 where JIS X 0213 lacks it.",
                "const unsigned short kJis0212ToSjis2004[kJis0212KanjiCount]", sjis),
        c_array("The same index to the character; 0 where the table above has no code.",
                "const char16_t kJis0212ToUnicode[kJis0212KanjiCount]", chars),
    ])
    return sum(1 for code in sjis if code)


def main():
    page_count = write_cp932(os.path.join(ROOT, "src/core/sjis_cp932_table.cpp"))
    kept = write_jis0212(os.path.join(ROOT, "src/core/jis0212_table.cpp"))
    print("CP932: %d encode pages; JIS X 0212: %d kanji with a Shift_JIS-2004 code" % (page_count, kept))


if __name__ == "__main__":
    main()
