#include "net/tls_fingerprint.h"

#include <gtest/gtest.h>

namespace {

QByteArray Sample()
{
    QByteArray bytes;
    for (int i = 0; i < 32; ++i)
        bytes.append(static_cast<char>(i * 8 + 1));
    return bytes;
}

} // namespace

TEST(TlsFingerprint, FormatsAsColonSeparatedUpperCaseHex)
{
    const QString text = FormatFingerprint(Sample());
    EXPECT_EQ(text.size(), 32 * 3 - 1);
    EXPECT_TRUE(text.startsWith(u"01:09:11:19:21:29:31:39:41"));
    EXPECT_TRUE(text.endsWith(u":F9"));
}

TEST(TlsFingerprint, ReadsTheFormsUsersPaste)
{
    const QByteArray raw = Sample();
    const QString colons = FormatFingerprint(raw);
    for (const QString& text : {colons, colons.toLower(), QString(colons).remove(u':'),
                                QStringLiteral("SHA256:") + colons, QStringLiteral("sha256 Fingerprint=") + colons,
                                QStringLiteral("  ") + QString(colons).replace(u':', u' ') + QStringLiteral(" ")})
        EXPECT_EQ(ParseFingerprint(text), raw) << text.toStdString();
}

TEST(TlsFingerprint, RefusesWhatIsNoSha256)
{
    const QString colons = FormatFingerprint(Sample());
    for (const QString& text :
         {QString(), QStringLiteral("abc"), colons.left(colons.size() - 3), colons + QStringLiteral(":00"),
          QString(colons).replace(0, 1, u'G'), QString(colons).replace(0, 1, QChar(0xFF10))})
        EXPECT_TRUE(ParseFingerprint(text).isEmpty()) << text.toStdString();
}
