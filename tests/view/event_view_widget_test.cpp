#include "main_view_fakes.h"

#include "core/settings/settings.h"
#include "irc/output/views_sink.h"
#include "view/control_codes.h"
#include "view/main_view/event_view.h"
#include "view/theme_font.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

namespace {

class EventViewTest : public testing::Test
{
protected:
    EventViewTest()
    {
        settings.logView.eventLogMaxLines = 1000;
        server = tree.AddItem(kTreeRoot, QStringLiteral("Net"), kKindServerRegistered);
        channel = tree.AddItem(server, QStringLiteral("#chan"), kKindChannelJoined);
        other = tree.AddItem(server, QStringLiteral("#other"), kKindChannelJoined);
        view = std::make_unique<CEventView>(
            CEventView::Services{tree, settings.logView, opener, beeper, &commands, &writer});
        CLogViewAppearance appearance;
        appearance.fonts.fill(MakeThemeFont(12));
        appearance.colors.fill(0x000000);
        appearance.styleBits = ViewMarkUrls;
        appearance.backColor = 0xFFFFFF;
        appearance.urlSchemes = {QStringLiteral("http://")};
        appearance.lineLimit = 1000;
        view->ApplyAppearance(appearance);
        view->resize(500, 300);
        view->show();
    }

    std::optional<QPoint> PointOnRow(int mark, int firstY = 0)
    {
        for (int y = firstY; y < 200; y += 2) {
            for (int x = 0; x < 300; x += 2) {
                CTextPosition position;
                const int marks = view->HitTest(QPoint(x, y), position);
                if (mark == 0 ? marks == 0 && position.line >= 0 : (marks & mark) != 0)
                    return QPoint(x, y);
            }
        }
        return std::nullopt;
    }

    CSettings settings;
    CServerTree tree{settings};
    ItemId server = 0, channel = 0, other = 0;
    CNoUrlOpener opener;
    CNoBeeper beeper;
    CRecordingHost commands;
    CRecordingLogWriter writer;
    std::unique_ptr<CEventView> view;
};

TEST_F(EventViewTest, LinesGoToTheirLogWithTheirSources)
{
    view->AddLine(kEventLogAll, QStringLiteral("join"), channel);
    view->AddLine(kEventLogUrl,
                  QStringLiteral("\x0C"
                                 "http://x.org/\x0C"),
                  other);
    view->AddLine(server, QStringLiteral("PING"), server);
    EXPECT_EQ(view->Lines(), QStringList{QStringLiteral("join")});
    ASSERT_NE(view->Log(kEventLogUrl), nullptr);
    EXPECT_EQ(view->Log(kEventLogUrl)->sources, QList<ItemId>{other});
    ASSERT_EQ(writer.written.size(), 1u);
    EXPECT_EQ(writer.written[0].first, kNoItem);
    EXPECT_EQ(view->Log(server)->lines, QStringList{QStringLiteral("PING")});
}

TEST_F(EventViewTest, LogsKeepEventLogMaxLinesWithTheirSources)
{
    settings.logView.eventLogMaxLines = 2;
    for (int i = 0; i < 4; ++i)
        view->AddLine(kEventLogAll, QString::number(i), ItemId(100 + i));
    EXPECT_EQ(view->Log(kEventLogAll)->lines, (QStringList{"2", "3"}));
    EXPECT_EQ(view->Log(kEventLogAll)->sources, (QList<ItemId>{102, 103}));
}

TEST_F(EventViewTest, SwitchLogShowsTheOtherLogOnlyFromTheShownOne)
{
    view->AddLine(kEventLogUrl, QStringLiteral("url"), channel);
    view->SwitchLog(server, kEventLogUrl); // not the shown log
    EXPECT_EQ(view->Mode(), kEventLogAll);
    view->SwitchLog(kEventLogAll, kEventLogUrl);
    EXPECT_EQ(view->Mode(), kEventLogUrl);
    EXPECT_EQ(view->Lines(), QStringList{QStringLiteral("url")});
    view->SwitchLog(kEventLogUrl, server);
    EXPECT_EQ(view->LineCount(), 0);
    EXPECT_NE(view->Log(kEventLogUrl), nullptr);
    // The traffic log showed nothing: it goes when the view leaves it.
    view->AddLine(server, QString(), server);
    view->DropLog(server);
    view->SwitchLog(server, kEventLogAll);
    EXPECT_EQ(view->Log(server), nullptr);
}

TEST_F(EventViewTest, DropLogClearsTheViewWhenItShowedIt)
{
    view->AddLine(kEventLogAll, QStringLiteral("a"), channel);
    view->AddLine(kEventLogUrl, QStringLiteral("u"), channel);
    view->DropLog(kEventLogUrl);
    EXPECT_EQ(view->LineCount(), 1);
    view->DropLog(kEventLogAll);
    EXPECT_EQ(view->LineCount(), 0);
    view->AddLine(kEventLogAll, QStringLiteral("b"), channel);
    view->DropLog(kNoItem);
    EXPECT_EQ(view->Log(kEventLogAll), nullptr);
    EXPECT_EQ(view->LineCount(), 0);
}

TEST_F(EventViewTest, DeletingAServerDropsItsTrafficLog)
{
    view->AddLine(server, QStringLiteral("PING"), server);
    tree.DeleteItem(server);
    EXPECT_EQ(view->Log(server), nullptr);
}

TEST_F(EventViewTest, ModeCaptions)
{
    EXPECT_EQ(view->ModeCaption(), QStringLiteral("全体ログ"));
    view->SwitchLog(kEventLogAll, kEventLogUrl);
    EXPECT_EQ(view->ModeCaption(), QStringLiteral("URLログ"));
    view->SwitchLog(kEventLogUrl, server);
    EXPECT_EQ(view->ModeCaption(), QStringLiteral("通信ログ"));
}

TEST_F(EventViewTest, HoverDrawsTheCaptionBox)
{
    view->AddLine(kEventLogAll, QStringLiteral("x"), channel);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(view->viewport(), &enter);
    EXPECT_TRUE(view->IsHovering());
    const QImage hovered = view->viewport()->grab().toImage();
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view->viewport(), &leave);
    EXPECT_FALSE(view->IsHovering());
    const QImage plain = view->viewport()->grab().toImage();
    const QPoint corner(hovered.width() - 4, 3);
    EXPECT_NE(hovered.pixel(corner), plain.pixel(corner));
}

TEST_F(EventViewTest, MenusOnALinkAndElsewhere)
{
    view->AddLine(kEventLogAll, QStringLiteral("see http://example.org/ now"), channel);
    QApplication::processEvents();
    const std::optional<QPoint> link = PointOnRow(MarkLink);
    ASSERT_TRUE(link);
    QMenu* menu = view->ContextMenuAt(*link);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(MenuCommandIds(*menu), (std::vector<int>{kCommandOpenLink, kCommandOpenLinkNew}));
    EXPECT_EQ(view->GetSelectedText(), QStringLiteral("http://example.org/"));

    menu = view->ContextMenuAt(QPoint(400, 250));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(MenuCommandIds(*menu), (std::vector<int>{kCommandCopy, kCommandViewAllLog, kCommandViewUrlLog}));
    QAction* all = menu->findChild<QAction*>(QStringLiteral("View.AllLog"));
    ASSERT_NE(all, nullptr);
    EXPECT_TRUE(all->isChecked());
    all->trigger();
    EXPECT_EQ(commands.commands, std::vector<int>{kCommandViewAllLog});
}

TEST_F(EventViewTest, DoubleClickSelectsTheSourceItem)
{
    view->AddLine(kEventLogAll, QStringLiteral("from other"), other);
    QApplication::processEvents();
    const std::optional<QPoint> point = PointOnRow(0);
    ASSERT_TRUE(point);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(*point), view->viewport()->mapToGlobal(QPointF(*point)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(*point), view->viewport()->mapToGlobal(QPointF(*point)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &release);
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(*point), view->viewport()->mapToGlobal(QPointF(*point)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &twice);
    EXPECT_EQ(tree.GetSelectedItem(), other);
}

TEST_F(EventViewTest, AutoCopyOnRelease)
{
    settings.logView.autoCopy = 1;
    view->AddLine(kEventLogAll, QStringLiteral("copy me"), channel);
    view->SetSelection(0, 0, 4, 0);
    emit view->leftButtonReleased();
    EXPECT_EQ(commands.copied, QStringList{QStringLiteral("copy")});
}

} // namespace
