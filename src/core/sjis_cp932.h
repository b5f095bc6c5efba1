#pragma once

#include "core/sjis_cp932_table.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Code page 932 through the generated tables: the mapping of the platform's CP932, without a
// converter to open per call. A character the page lacks becomes "?" (a surrogate pair counts as
// one character); an undecodable byte becomes U+FFFD, and so does a lead and trail pair that the
// page does not map (one U+FFFD for the pair).

inline bool IsCp932LeadByte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

inline bool IsCp932TrailByte(unsigned char byte)
{
    return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
}

// The code of one UTF-16 unit: a single byte (below 0x100) or lead << 8 | trail; 0 when the page
// lacks the character (U+0000 is the byte 0 and also yields 0).
inline unsigned Cp932CodeOf(char16_t unit)
{
    unsigned char slot = kCp932EncodeIndex[unit >> 8];
    return slot == 0xFF ? 0u : kCp932EncodePages[slot][unit & 0xFF];
}

// Takes code-page-932 bytes one at a time and writes UTF-16 units; Put may also take a character
// that has no byte form, which ends a pending lead byte like any other non-trail would.
// The output needs at most one unit per byte or character put.
class CCp932Decoder
{
public:
    explicit CCp932Decoder(char16_t* out) : m_out(out) {}

    void PutByte(unsigned char byte)
    {
        if (m_lead) {
            unsigned char lead = m_lead;
            m_lead = 0;
            if (IsCp932TrailByte(byte)) {
                char16_t unit = kCp932DoubleByte[LeadSlot(lead)][byte - 0x40];
                *m_out++ = unit == kCp932NoChar ? char16_t(0xFFFD) : unit;
                return;
            }
            *m_out++ = 0xFFFD;
        }
        if (IsCp932LeadByte(byte)) {
            m_lead = byte;
            return;
        }
        char16_t unit = kCp932SingleByte[byte];
        *m_out++ = unit == kCp932NoChar ? char16_t(0xFFFD) : unit;
    }

    // A lead byte and a trail byte at once: the same as two PutByte calls, faster.
    void PutPair(unsigned char lead, unsigned char trail)
    {
        if (m_lead) {
            PutByte(lead);
            PutByte(trail);
            return;
        }
        char16_t unit = kCp932DoubleByte[LeadSlot(lead)][trail - 0x40];
        *m_out++ = unit == kCp932NoChar ? char16_t(0xFFFD) : unit;
    }

    // A run of bytes below 0x80: each is its own character, except that the first may end a pending pair.
    void PutAsciiRun(const unsigned char* from, const unsigned char* to)
    {
        if (m_lead && from < to)
            PutByte(*from++);
        while (from < to)
            *m_out++ = *from++;
    }

    void PutChar(char16_t unit)
    {
        Finish();
        *m_out++ = unit;
    }

    // Ends the input: a lead byte without its trail becomes U+FFFD. Returns the end of the output.
    char16_t* Finish()
    {
        if (m_lead) {
            m_lead = 0;
            *m_out++ = 0xFFFD;
        }
        return m_out;
    }

private:
    static int LeadSlot(unsigned char lead) { return lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 0x1F; }

    char16_t* m_out;
    unsigned char m_lead = 0;
};

QByteArray EncodeCp932(QStringView text, bool* usedDefaultChar = nullptr);
QString DecodeCp932(QByteArrayView bytes);
