#include "app/bars/effect_colors.h"
#include "app/bars/effect_tags.h"
#include "app/bars/find_history.h"
#include "app/controls/color_request.h"
#include "app/controls/image_strip.h"
#include "app/controls/multiline_text.h"
#include "app/controls/tool_bar_resources.h"
#include "core/settings/hot_key_settings.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(EffectTags, WrapOrInsertTags)
{
    struct CCase
    {
        const char* what;
        CEditText before;
        std::uint16_t command;
        int textIndex;
        int backIndex;
        CEditText after;
    };
    const CCase cases[] = {
        {"bold around three characters", {u"abc"_qs, 0, 3}, kEffectBold, 0, 0, {u"<B>abc<B>"_qs, 0, 9}},
        {"underline inside", {u"xabcy"_qs, 1, 4}, kEffectUnderline, 0, 0, {u"x<U>abc<U>y"_qs, 1, 10}},
        {"reverse at the caret", {u"ab"_qs, 1, 1}, kEffectReverse, 0, 0, {u"a<R>b"_qs, 4, 4}},
        {"stop into empty text", {QString(), 0, 0}, kEffectStop, 3, 4, {u"<S>"_qs, 3, 3}},
        {"white on black", {u"hi"_qs, 0, 2}, kEffectApplyColor, 1, 2, {u"<C00,01>hi<C>"_qs, 0, 13}},
        {"text colour only", {u"hi"_qs, 2, 2}, kEffectApplyColor, 5, 0, {u"hi<C04>"_qs, 7, 7}},
        {"default text ignores the back", {u"hi"_qs, 0, 2}, kEffectApplyColor, 0, 3, {u"<C>hi<C>"_qs, 0, 8}},
        {"last colours", {u"z"_qs, 0, 1}, kEffectApplyColor, 16, 15, {u"<C15,14>z<C>"_qs, 0, 12}},
        {"reversed selection", {u"abc"_qs, 3, 0}, kEffectBold, 0, 0, {u"<B>abc<B>"_qs, 0, 9}},
        {"unknown command", {u"abc"_qs, 0, 1}, 32887, 0, 0, {u"abc"_qs, 0, 1}},
    };
    for (const CCase& c : cases) {
        const CEditText after = InsertEffectTag(c.before, c.command, c.textIndex, c.backIndex);
        EXPECT_EQ(after.text, c.after.text) << c.what;
        EXPECT_EQ(after.selectionStart, c.after.selectionStart) << c.what;
        EXPECT_EQ(after.selectionEnd, c.after.selectionEnd) << c.what;
    }
}

TEST(EffectTags, ColourTable)
{
    const auto& colors = EffectColors();
    std::set<std::uint16_t> commands;
    for (int i = 0; i < kEffectColorCount; ++i) {
        EXPECT_EQ(colors[i].command, kFirstEffectColorCommand + i);
        commands.insert(colors[i].command);
    }
    EXPECT_EQ(QString::fromUtf16(colors[0].text), u"デフォルト"_qs);
    EXPECT_EQ(colors[0].swatch, MakeColorRef(193, 192, 192));
    EXPECT_EQ(QString::fromUtf16(colors[14].text), u"紫"_qs);
    EXPECT_EQ(colors[14].swatch, MakeColorRef(255, 0, 255));

    const QImage crossed = MakeColorSwatch(Qt::red, Qt::black, 13, true);
    EXPECT_EQ(crossed.pixelColor(6, 6), QColor(Qt::black)) << "diagonals meet in the middle";
    EXPECT_EQ(crossed.pixelColor(0, 6), QColor(Qt::black)) << "frame";
    EXPECT_EQ(crossed.pixelColor(6, 2), QColor(Qt::red));
    EXPECT_EQ(MakeColorSwatch(Qt::red, Qt::black, 13, false).pixelColor(6, 6), QColor(Qt::red));
}

TEST(FindHistory, KeepsTwentyDistinctEntries)
{
    QStringList history;
    EXPECT_TRUE(AddFindHistory(history, u"a"_qs));
    EXPECT_FALSE(AddFindHistory(history, u"a"_qs));
    EXPECT_FALSE(AddFindHistory(history, QString()));
    for (int i = 1; i < 20; ++i)
        AddFindHistory(history, QString::number(i));
    ASSERT_EQ(history.size(), 20);
    EXPECT_EQ(history.front(), u"a"_qs);
    EXPECT_TRUE(AddFindHistory(history, u"new"_qs));
    ASSERT_EQ(history.size(), 20);
    EXPECT_EQ(history.front(), u"1"_qs) << "the oldest goes";
    EXPECT_EQ(history.back(), u"new"_qs);
}

TEST(MultilineText, Transforms)
{
    struct CCase
    {
        QString (*transform)(const QString&);
        QString before;
        QString after;
    };
    const CCase cases[] = {
        {RemoveEmptyLines, u"a\n\n\nb"_qs, u"a\nb"_qs},
        {RemoveEmptyLines, u"\na\n\nb\n"_qs, u"a\nb\n"_qs},
        {RemoveEmptyLines, u"a"_qs, u"a"_qs},
        {QuoteLines, u"a\nb"_qs, u">a\n>b"_qs},
        {QuoteLines, u"a\nb\n"_qs, u">a\n>b\n"_qs},
        {QuoteLines, QString(), u">"_qs},
        {PastedText, u"a\tb\t\tc"_qs, u"a    b        c"_qs},
    };
    for (const CCase& c : cases)
        EXPECT_EQ(c.transform(c.before), c.after) << c.before.toStdString();
}

TEST(ImageStrip, AlphaKeptOrTopLeftMasked)
{
    QImage withAlpha(32, 16, QImage::Format_ARGB32);
    withAlpha.fill(qRgba(10, 20, 30, 128));
    withAlpha.setPixel(20, 3, qRgba(255, 0, 0, 40));
    const QList<QImage> alphaImages = SplitImageStrip(withAlpha, 16);
    ASSERT_EQ(alphaImages.size(), 2);
    EXPECT_EQ(qAlpha(alphaImages[0].pixel(0, 0)), 128) << "a 32-bit strip keeps its alpha";
    EXPECT_EQ(qAlpha(alphaImages[1].pixel(4, 3)), 40);

    QImage opaque(48, 16, QImage::Format_RGB32);
    opaque.fill(qRgb(0, 255, 0));
    opaque.setPixel(17, 5, qRgb(1, 2, 3));
    opaque.setPixel(40, 5, qRgb(255, 0, 255));
    const QList<QImage> masked = SplitImageStrip(opaque, 16);
    ASSERT_EQ(masked.size(), 3);
    EXPECT_EQ(qAlpha(masked[0].pixel(8, 8)), 0) << "top-left colour is transparent";
    EXPECT_EQ(masked[1].pixel(1, 5), qRgb(1, 2, 3));
    EXPECT_EQ(qAlpha(masked[2].pixel(8, 5)), 255);

    const QList<QImage> magenta = SplitImageStrip(opaque, 16, qRgb(255, 0, 255));
    EXPECT_EQ(qAlpha(magenta[2].pixel(8, 5)), 0) << "a given mask colour";
    EXPECT_EQ(qAlpha(magenta[0].pixel(8, 8)), 255);
}

TEST(ToolBarResources, MainToolBarUsesKnownCommandsAndHasAnImageEach)
{
    const CToolBarResource* main = FindToolBarResource(kMainToolBarResource);
    ASSERT_NE(main, nullptr);
    int buttons = 0;
    for (const std::uint16_t command : main->commands) {
        if (command == 0)
            continue;
        ++buttons;
        bool known = false;
        for (const CCommandKeyRow& row : CommandKeyRows())
            known = known || row.commandId == command;
        EXPECT_TRUE(known) << command;
    }
    EXPECT_EQ(LoadBitmapStrip(kMainToolBarResource, main->width).size(), buttons);
    EXPECT_EQ(LoadBitmapStrip(kFindBarBitmap, 16).size(), 3);
    EXPECT_EQ(LoadBitmapStrip(kEffectBarBitmap, 16).size(), 22);
    EXPECT_EQ(FindToolBarResource(1), nullptr);
}

TEST(ColorRequest, ResolvesUnsetColoursFromTheSystem)
{
    const CSystemColors system{Qt::black, Qt::darkBlue, Qt::white, Qt::lightGray};
    EXPECT_FALSE(ResolveColorRequest(ColorRequestKind::Edit, kDefaultColor, kDefaultColor, {}, system))
        << "both unset: the plain control";

    const auto edit = ResolveColorRequest(ColorRequestKind::Edit, MakeColorRef(255, 0, 0), kDefaultColor, {}, system);
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->text, QColor(255, 0, 0));
    EXPECT_EQ(edit->back.color(), QColor(Qt::white)) << "an edit draws on the window colour";

    const auto label =
        ResolveColorRequest(ColorRequestKind::Static, MakeColorRef(0, 0, 255), kDefaultColor, {}, system);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->back.color(), QColor(Qt::lightGray)) << "others on the button face";

    const auto button =
        ResolveColorRequest(ColorRequestKind::Button, kDefaultColor, MakeColorRef(0, 255, 0), {}, system);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->text, QColor(Qt::darkBlue));
    EXPECT_EQ(button->back.color(), QColor(0, 255, 0));
    const auto list =
        ResolveColorRequest(ColorRequestKind::ListBox, kDefaultColor, MakeColorRef(0, 255, 0), {}, system);
    EXPECT_EQ(list->text, QColor(Qt::black));

    EXPECT_FALSE(ResolveColorRequest(ColorRequestKind::ScrollBar, MakeColorRef(1, 2, 3), kDefaultColor, {}, system));

    QImage pattern(4, 4, QImage::Format_RGB32);
    pattern.fill(Qt::blue);
    const auto patterned = ResolveColorRequest(ColorRequestKind::Static, kDefaultColor, kDefaultColor, pattern, system);
    ASSERT_TRUE(patterned);
    EXPECT_FALSE(patterned->text.isValid()) << "the text keeps its colour";
    EXPECT_FALSE(patterned->back.textureImage().isNull());

    QPalette base;
    base.setColor(QPalette::Base, Qt::cyan);
    EXPECT_EQ(ApplyColorAnswer(base, std::nullopt), base);
    const QPalette applied = ApplyColorAnswer(base, edit);
    EXPECT_EQ(applied.color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_EQ(applied.color(QPalette::Base), QColor(Qt::white));
}

} // namespace
