#include "core/util/name_collation.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <algorithm>

namespace {

QStringList Sorted(QStringList names)
{
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return CompareNames(a, b) < 0; });
    return names;
}

TEST(NameCollation, IsCaseSensitiveWithLowerCaseFirstAndLettersBeforeCase)
{
    EXPECT_LT(CompareNames(QStringLiteral("a"), QStringLiteral("A")), 0);
    EXPECT_LT(CompareNames(QStringLiteral("A"), QStringLiteral("b")), 0);
    EXPECT_NE(CompareNames(QStringLiteral("abc"), QStringLiteral("ABC")), 0);
    EXPECT_EQ(CompareNames(QStringLiteral("#chan"), QStringLiteral("#chan")), 0);
    EXPECT_EQ(Sorted({QStringLiteral("b"), QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("B")}),
              QStringList({QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("B")}));
}

TEST(NameCollation, DoesNotChangeWithTheDefaultLocale)
{
    const QStringList names{QStringLiteral("zeta"),     QStringLiteral("Äpfel"),  QStringLiteral("apple"),
                            QStringLiteral("ångström"), QStringLiteral("あいう"), QStringLiteral("Zed")};
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QStringList english = Sorted(names);
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
    const QStringList swedish = Sorted(names);
    QLocale::setDefault(saved);
    EXPECT_EQ(english, swedish);
}

} // namespace
