#include "net/tls_fingerprint.h"

namespace {

constexpr qsizetype kSha256Length = 32;

} // namespace

QString FormatFingerprint(const QByteArray& sha256)
{
    return QString::fromLatin1(sha256.toHex(':').toUpper());
}

QByteArray ParseFingerprint(const QString& text)
{
    QString digits = text.trimmed();
    // "sha256 Fingerprint=AB:CD:..." as openssl prints it.
    if (const qsizetype equals = digits.lastIndexOf(u'='); equals >= 0)
        digits = digits.mid(equals + 1);
    for (const QString& prefix : {QStringLiteral("SHA-256"), QStringLiteral("SHA256")}) {
        if (digits.startsWith(prefix, Qt::CaseInsensitive)) {
            digits = digits.mid(prefix.size());
            break;
        }
    }
    QByteArray hex;
    for (QChar c : digits) {
        if (c == u':' || c == u' ' || c == u'\t')
            continue;
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F')))
            return QByteArray();
        hex.append(c.toLatin1());
    }
    if (hex.size() != kSha256Length * 2)
        return QByteArray();
    return QByteArray::fromHex(hex);
}
