#include "app/controls/color_ctrl.h"
#include "app/controls/command_actions.h"
#include "app/controls/multiline_dlg.h"
#include "app/controls/text_drop_edit.h"
#include "app/controls/tool_bar_creator.h"
#include "app/controls/tool_bar_resources.h"
#include "support/temp_profile.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QPushButton>
#include <QToolBar>
#include <gtest/gtest.h>

#include <map>

namespace {

struct CRecordingSender : IMultilineTextSender
{
    int calls = 0;
    ItemId item = 0;
    QString text;
    bool notice = false;
    void SendMultilineText(ItemId to, const QString& lines, bool asNotice) override
    {
        ++calls;
        item = to;
        text = lines;
        notice = asNotice;
    }
};

class MultilineDlgTest : public ::testing::Test
{
protected:
    std::unique_ptr<CMultilineDlg> Open(const QString& text, bool focusEdit = true)
    {
        return std::make_unique<CMultilineDlg>(ItemId(7), u"#vesker"_qs, text, focusEdit, misc, layout,
                                               folder.Path(u"window.ini"_qs), &sender);
    }

    TempFolder folder;
    CMiscSettings misc;
    CWindowLayout layout;
    CRecordingSender sender;
};

TEST_F(MultilineDlgTest, CaptionControlsAndNoticeState)
{
    misc.textEditorSendNotice = 1;
    auto dialog = Open(u"line"_qs);
    EXPECT_EQ(dialog->objectName(), u"216"_qs);
    EXPECT_EQ(dialog->windowTitle(), u"複数行テキストの送信 - #vesker"_qs);
    auto* notice = dialog->findChild<QCheckBox*>(u"1261"_qs);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text(), u"NOTICEで送信(&N)"_qs);
    EXPECT_TRUE(notice->isChecked());
    EXPECT_TRUE(dialog->findChild<QPushButton*>(u"1"_qs)->isDefault());
    EXPECT_EQ(dialog->findChild<QPushButton*>(u"2"_qs)->text(), u"キャンセル(C)"_qs);
    EXPECT_EQ(dialog->Edit()->toPlainText(), u"line"_qs);

    notice->setChecked(false);
    dialog->OnCommand(2);
    EXPECT_EQ(dialog->result(), 2);
    EXPECT_EQ(misc.textEditorSendNotice, 0) << "the check box is read back on every button";
    EXPECT_EQ(sender.calls, 0) << "cancel sends nothing";
}

TEST_F(MultilineDlgTest, EmptyTextIsFilledFromTheClipboardWithTabsAsSpaces)
{
    QApplication::clipboard()->setText(u"a\tb\r\nc"_qs);
    auto dialog = Open(QString());
    EXPECT_EQ(dialog->Edit()->toPlainText(), u"a    b\nc"_qs);
    EXPECT_EQ(dialog->Edit()->textCursor().position(), 0);

    dialog->Edit()->moveCursor(QTextCursor::End);
    QApplication::clipboard()->setText(u"\tz"_qs);
    dialog->Edit()->paste();
    EXPECT_EQ(dialog->Edit()->toPlainText(), u"a    b\nc    z"_qs);
}

TEST_F(MultilineDlgTest, ButtonsTransformTheWholeTextUndoably)
{
    auto dialog = Open(u"a\n\n\nb"_qs);
    dialog->findChild<QPushButton*>(u"1262"_qs)->click();
    EXPECT_EQ(dialog->Edit()->toPlainText(), u"a\nb"_qs);
    dialog->findChild<QPushButton*>(u"1263"_qs)->click();
    EXPECT_EQ(dialog->Edit()->toPlainText(), u">a\n>b"_qs);
    dialog->Edit()->undo();
    EXPECT_EQ(dialog->Edit()->toPlainText(), u"a\nb"_qs);
}

TEST_F(MultilineDlgTest, ShiftEnterSendsAndTheRectangleIsWrittenOnClose)
{
    layout.rectangle = {100, 120, 700, 520};
    auto dialog = Open(u"one\ntwo"_qs);
    EXPECT_EQ(dialog->geometry(), QRect(100, 120, 600, 400)) << "opens at the stored rectangle";
    dialog->show();
    dialog->setGeometry(140, 160, 640, 450);
    dialog->findChild<QCheckBox*>(u"1261"_qs)->setChecked(true);

    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::ShiftModifier, u"\r"_qs);
    QApplication::sendEvent(dialog->Edit(), &enter);
    EXPECT_EQ(dialog->result(), 1);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(sender.calls, 1);
    EXPECT_EQ(sender.item, 7u);
    EXPECT_EQ(sender.text, u"one\ntwo"_qs);
    EXPECT_TRUE(sender.notice);
    EXPECT_EQ(dialog->Text(), u"one\ntwo"_qs);

    const CWindowRect expected{140, 160, 780, 610};
    EXPECT_EQ(layout.rectangle, expected);
    CWindowLayout written;
    LoadWindowLayout(folder.Path(u"window.ini"_qs), LayoutWindow::TextEditor, written);
    EXPECT_EQ(written.rectangle, expected);
}

TEST_F(MultilineDlgTest, DroppedTextLandsAtThePointAndIsSelected)
{
    auto dialog = Open(u"xy"_qs);
    dialog->show();
    CMultilineEdit* edit = dialog->Edit();
    QTextCursor end(edit->document());
    end.movePosition(QTextCursor::End);
    const QPoint point = edit->cursorRect(end).center();

    QMimeData data;
    data.setText(u"dropped\ttext"_qs);
    QDragEnterEvent enter(point, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(point, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit->viewport(), &drop);
    EXPECT_EQ(edit->toPlainText(), u"xydropped\ttext"_qs);
    EXPECT_EQ(edit->textCursor().selectedText(), u"dropped\ttext"_qs);
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);

    QMimeData other;
    other.setData(u"application/x-other"_qs, "1");
    QDragEnterEvent refused(point, Qt::CopyAction, &other, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit->viewport(), &refused);
    EXPECT_FALSE(refused.isAccepted()) << "only text is taken";
}

TEST(TextDropEdit, DraggedTextMovesTheCaretAndDropsWithLineFeeds)
{
    CTextDropEdit edit;
    edit.resize(300, 200);
    edit.setPlainText(u"ab"_qs);
    edit.show();
    QTextCursor between(edit.document());
    between.setPosition(1);
    const QPoint point = edit.cursorRect(between).center();

    QMimeData other;
    other.setData(u"application/x-other"_qs, "1");
    QDragEnterEvent refusedEnter(point, Qt::CopyAction, &other, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit.viewport(), &refusedEnter);
    EXPECT_FALSE(refusedEnter.isAccepted()) << "only text is taken";
    // No drop follows a refused enter: the desktop sends none (and Qt would hand it to the last target).
    EXPECT_EQ(edit.toPlainText(), u"ab"_qs);

    QMimeData data;
    data.setText(u"one\r\ntwo"_qs);
    QDragEnterEvent enter(QPoint(0, 0), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit.viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDragMoveEvent move(point, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit.viewport(), &move);
    EXPECT_TRUE(move.isAccepted());
    EXPECT_EQ(move.dropAction(), Qt::CopyAction) << "a drag is always a copy";
    EXPECT_EQ(edit.textCursor().position(), 1) << "the caret follows the pointer";
    QDropEvent drop(point, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit.viewport(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(edit.toPlainText(), u"aone\ntwob"_qs);
    EXPECT_EQ(edit.textCursor().selectedText(), u"one"_qs + QChar(QChar::ParagraphSeparator) + u"two"_qs);
    edit.undo();
    EXPECT_EQ(edit.toPlainText(), u"ab"_qs) << "the drop is one undoable edit";
}

TEST(ColorCtrl, UnsetColoursLookLikeAPlainControl)
{
    QLineEdit plain;
    CColorEdit edit;
    EXPECT_EQ(edit.palette(), plain.palette());
    EXPECT_FALSE(edit.autoFillBackground());

    edit.SetTextColor(MakeColorRef(255, 0, 0));
    EXPECT_EQ(edit.palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_EQ(edit.palette().color(QPalette::Base), plain.palette().color(QPalette::Base))
        << "an edit with a text colour only keeps the window colour";

    edit.SetTextColor(kDefaultColor);
    EXPECT_EQ(edit.palette(), plain.palette()) << "back to the plain look";

    CColorStatic label(MakeColorRef(0, 0, 255), MakeColorRef(255, 255, 0));
    EXPECT_TRUE(label.autoFillBackground());
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(label.palette().color(QPalette::Window), QColor(255, 255, 0));

    QFont font(u"Sans"_qs, 21);
    label.SetFont(font);
    EXPECT_EQ(label.font().pointSize(), 21);
    label.SetFont(std::nullopt);
    EXPECT_EQ(label.font(), QApplication::font());
}

struct CFrameActions : ICommandActions
{
    std::map<std::uint16_t, QAction*> actions;
    QAction* CommandAction(std::uint16_t id) override
    {
        const auto found = actions.find(id);
        return found == actions.end() ? nullptr : found->second;
    }
};

TEST(ToolBarCreator, BuildsButtonsAndSeparatorsFromTheTable)
{
    QWidget frame;
    QAction connect(u"接続(&C)"_qs);
    connect.setProperty("commandId", 32772u);
    CFrameActions actions;
    actions.actions[32772] = &connect;

    QToolBar* bar =
        CreateToolBarFromResource(&frame, kMainToolBarResource, true, Qt::ToolButtonIconOnly, 59392, &actions);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->parent(), &frame);
    EXPECT_EQ(bar->objectName(), u"59392"_qs);
    const CToolBarResource* resource = FindToolBarResource(kMainToolBarResource);
    const QList<QAction*> items = bar->actions();
    ASSERT_EQ(items.size(), qsizetype(resource->commands.size() + 1));
    EXPECT_TRUE(items[0]->isSeparator()) << "the leading separator";
    EXPECT_EQ(items[1], &connect) << "the frame's own action is shared";
    EXPECT_FALSE(connect.icon().isNull());
    for (std::size_t i = 0; i < resource->commands.size(); ++i) {
        QAction* item = items[qsizetype(i + 1)];
        if (resource->commands[i] == 0) {
            EXPECT_TRUE(item->isSeparator()) << i;
            continue;
        }
        EXPECT_EQ(item->property("commandId").toUInt(), resource->commands[i]);
        EXPECT_FALSE(item->icon().isNull()) << i;
        EXPECT_TRUE(item->isEnabled());
    }
    EXPECT_EQ(items[2]->objectName(), u"Server.Disconnect"_qs) << "a missing action is named after its command";
    EXPECT_EQ(CreateToolBarFromResource(&frame, 1, false, Qt::ToolButtonIconOnly, 1, nullptr), nullptr);
}

} // namespace
