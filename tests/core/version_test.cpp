#include "core/version.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

TEST(Version, ComesFromTheBuild)
{
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$")).match(GetFileVersionString()).hasMatch());
}
