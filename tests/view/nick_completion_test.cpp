#include "view/main_view/nick_completion.h"

#include <gtest/gtest.h>

namespace {

CCompletionInput Typed(const QString& text)
{
    return {text, int(text.size()), -1, 0};
}

QString Apply(const CCompletionInput& input, const CCompletionEdit& edit)
{
    QString text = input.text;
    text.replace(edit.start, edit.length, edit.nick);
    return text;
}

TEST(NickCompletion, CyclesThroughTheNicksOfThePrefix)
{
    const QStringList nicks{"kaito", "Kana", "bob"};
    CNickCompleter completer;
    CCompletionInput input = Typed(QStringLiteral("hi ka"));
    QStringList seen;
    for (int i = 0; i < 3; ++i) {
        const auto edit = completer.Complete(input, nicks);
        ASSERT_TRUE(edit);
        EXPECT_FALSE(edit->selectInserted);
        input = Typed(Apply(input, *edit));
        seen.append(edit->nick);
    }
    EXPECT_EQ(seen, (QStringList{"kaito", "Kana", "kaito"}));
    EXPECT_EQ(input.text, QStringLiteral("hi kaito"));
    EXPECT_EQ(completer.Prefix(), QStringLiteral("ka"));
}

TEST(NickCompletion, ASelectionIsTheWordAndTheNickIsSelected)
{
    CNickCompleter completer;
    const CCompletionInput input{QStringLiteral("BO said"), 7, 0, 2};
    const auto edit = completer.Complete(input, {"alice", "bob"});
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->start, 0);
    EXPECT_EQ(edit->length, 2);
    EXPECT_EQ(edit->nick, QStringLiteral("bob"));
    EXPECT_TRUE(edit->selectInserted);
}

TEST(NickCompletion, NothingAfterACharacterOutsideTheClass)
{
    CNickCompleter completer;
    EXPECT_FALSE(completer.Complete(Typed(QStringLiteral("ka.")), {"kaito"}));
    EXPECT_FALSE(completer.Complete(Typed(QString()), {"kaito"}));
}

TEST(NickCompletion, NoMatchChangesNothingButTheWordBecomesThePrefix)
{
    CNickCompleter completer;
    EXPECT_FALSE(completer.Complete(Typed(QStringLiteral("zz")), {"kaito"}));
    EXPECT_EQ(completer.Prefix(), QStringLiteral("zz"));
}

TEST(NickCompletion, TheWordTakesTheNickClass)
{
    EXPECT_EQ(NickWordBefore(u"x [a]-b`{|}^_9", 14).toString(), QStringLiteral("[a]-b`{|}^_9"));
    EXPECT_EQ(NickWordBefore(u"a~b", 3).toString(), QStringLiteral("b"));
    EXPECT_EQ(NickWordBefore(u"abc", 1).toString(), QStringLiteral("a"));
}

TEST(NickCompletion, ANewWordStartsANewPrefix)
{
    CNickCompleter completer;
    ASSERT_TRUE(completer.Complete(Typed(QStringLiteral("ka")), {"kaito", "Kana", "bob"}));
    const auto edit = completer.Complete(Typed(QStringLiteral("kaito b")), {"kaito", "Kana", "bob"});
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->nick, QStringLiteral("bob"));
    EXPECT_EQ(completer.Prefix(), QStringLiteral("b"));
}

} // namespace
