#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The converter of one Windows code page, held by value in every connection and DCC chat and made
// on the spot for one-off conversions. 50220, 50221 and 50222 use the system's own ISO-2022-JP
// coder and 932 the built-in Shift_JIS tables; every other page goes to the platform, with the
// look-alike substitution on both sides. A null result means the code page is not supported.
class CCodeConverter
{
public:
    // The extension mode is 2 everywhere: every two-byte character of JIS plane 1 goes out with ESC $ B.
    explicit CCodeConverter(unsigned codePage = 50220, unsigned extensionMode = 2)
        : m_codePage(codePage), m_extensionMode(extensionMode)
    {}

    unsigned CodePage() const { return m_codePage; }
    unsigned ExtensionMode() const { return m_extensionMode; }

    QByteArray Encode(QStringView text) const;
    QString Decode(QByteArrayView bytes) const;
    // The length in bytes of what Encode yields; 0 when it yields null.
    qsizetype EncodedLength(QStringView text) const;

private:
    unsigned m_codePage;
    unsigned m_extensionMode;
};

// Swaps the seven look-alike pairs in place: U+2015, U+FF5E, U+2225, U+FF0D, U+FFE0, U+FFE1 and U+FFE2
// inside the system against U+2014, U+301C, U+2016, U+2212, U+00A2, U+00A3 and U+00AC on the wire;
// toWire picks the direction. A text without any of them is not detached.
void ReplaceLookalikeChars(QString& text, bool toWire);
