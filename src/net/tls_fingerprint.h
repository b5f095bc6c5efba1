#pragma once

#include <QByteArray>
#include <QString>

// The SHA-256 fingerprint of a certificate, as 32 raw bytes or as text: upper-case hexadecimal byte
// pairs joined by ":" (the form openssl prints and the error line shows).
QString FormatFingerprint(const QByteArray& sha256);

// Reads a fingerprint typed or pasted by the user: 64 hexadecimal digits in either case, optionally
// separated by ":" or blanks, with an optional "SHA256:"/"SHA-256" prefix or openssl's "...=" one. Empty when it is not
// one.
QByteArray ParseFingerprint(const QString& text);
