#include "app/util/modeless_windows.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/settings.h"
#include "settings/dialogs/channel_dlg.h"
#include "settings/dialogs/message_dlg.h"
#include "settings/dialogs/mode_dlg.h"
#include "settings/dialogs/modeless_dialog_rules.h"
#include "settings/dialogs/nickname_dlg.h"

#include "support/event_wait.h"
#include "support/recording_ddx_presenter.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace {

class ChannelDialogsTest : public ::testing::Test
{
protected:
    ChannelDialogsTest()
    {
        CServerItem record;
        record.name = "net";
        server = tree.AddItem(kTreeRoot, record.name, kKindServerDisconnected, &record);
        CChannelItem channel;
        channel.name = "#used";
        used = tree.AddItem(server, channel.name, kKindChannelNotJoined, &channel);
    }
    template <typename T> static T* Control(const QWidget& dialog, int id)
    {
        return dialog.findChild<T*>(QString::number(id));
    }
    CChannelDialogContext Context() { return {tree, errors, &importRect}; }

    CSettings settings;
    CServerTree tree{settings};
    RecordingDdxPresenter errors;
    QRect importRect;
    ItemId server = kNoItem;
    ItemId used = kNoItem;
};

TEST_F(ChannelDialogsTest, NewChannelChecksItsFieldsAndWritesTheRecord)
{
    CChannelItem record;
    record.status.topic = "live";
    CChannelDlg dialog(Context(), server, record);
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("チャンネルの新規作成 - net"));
    EXPECT_FALSE(Control<QLineEdit>(dialog, 1101)->isReadOnly());
    EXPECT_TRUE(Control<QPushButton>(dialog, 1102)->isEnabled());
    EXPECT_FALSE(Control<QWidget>(dialog, 1101)->toolTip().isEmpty());

    struct Case
    {
        const char* name;
        const char* password;
        const char* shown;
    };
    const Case cases[] = {
        {"", "", "balloon 1101 無効なデータ 必要な情報が入力されていません"},
        {"chan", "", "balloon 1101 無効なデータ 使用できない文字が含まれています"},
        {"#a,b", "", "balloon 1101 無効なデータ 使用できない文字が含まれています"},
        {"#ok", "a b", "balloon 1103 無効なデータ 使用できない文字が含まれています"},
        {"#USED", "", "balloon 1101 使用された名前 同名扱いとなるアイテム 「#used」 が既に存在します"},
    };
    for (const Case& c : cases) {
        errors.shown.clear();
        Control<QLineEdit>(dialog, 1101)->setText(QString::fromUtf8(c.name));
        Control<QLineEdit>(dialog, 1103)->setText(QString::fromUtf8(c.password));
        dialog.accept();
        EXPECT_NE(dialog.result(), QDialog::Accepted) << c.name;
        EXPECT_EQ(errors.shown, QStringList({QString::fromUtf8(c.shown)})) << c.name;
    }
    EXPECT_TRUE(record.name.isEmpty());

    Control<QLineEdit>(dialog, 1101)->setText("#new");
    Control<QLineEdit>(dialog, 1103)->setText("key");
    Control<QCheckBox>(dialog, 1108)->setChecked(true);
    Control<QCheckBox>(dialog, 1111)->setChecked(false);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(record.name, "#new");
    EXPECT_EQ(record.password, "key");
    EXPECT_EQ(record.autoJoin, 1);
    EXPECT_EQ(record.catchKeyword, 0);
    EXPECT_EQ(record.status.topic, "live");
    EXPECT_EQ(dialog.Names(), QStringList({"#new"}));
}

TEST_F(ChannelDialogsTest, AnExistingChannelKeepsItsName)
{
    CChannelItem* record = tree.Records().FindChannelItem(used);
    CChannelDlg dialog(Context(), server, *record);
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("チャンネルの設定 - net"));
    EXPECT_TRUE(Control<QLineEdit>(dialog, 1101)->isReadOnly());
    EXPECT_FALSE(Control<QPushButton>(dialog, 1102)->isEnabled());
    Control<QLineEdit>(dialog, 1106)->setText("topic");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(record->topic, "topic");

    CChannelItem fresh;
    CChannelDlg withoutServer(Context(), kNoItem, fresh);
    EXPECT_EQ(withoutServer.windowTitle(), QString::fromUtf8("チャンネルの新規作成"));
    EXPECT_FALSE(Control<QPushButton>(withoutServer, 1102)->isEnabled());
}

TEST_F(ChannelDialogsTest, ImportingThreeNamesLocksTheNameField)
{
    CChannelItem record;
    CChannelDlg dialog(Context(), server, record);
    auto* import = static_cast<CChannelImportDlg*>(dialog.OpenImport());
    ASSERT_NE(import, nullptr);
    EXPECT_EQ(import->windowTitle(), QString::fromUtf8("リストからインポート"));
    import->Edit()->setPlainText("#one\n\n#two\nbad line\n#three\n");
    import->accept();
    EXPECT_TRUE(import->isVisible() || import->result() != QDialog::Accepted);
    EXPECT_EQ(errors.shown, QStringList({QString::fromUtf8("balloon 1120 無効なデータ 使用できない文字が含まれています")}));
    EXPECT_EQ(import->Edit()->textCursor().selectedText(), "bad line");

    errors.shown.clear();
    import->Edit()->setPlainText("#one\n#used\n");
    import->accept();
    EXPECT_EQ(errors.shown,
              QStringList({QString::fromUtf8("balloon 1120 使用された名前 同名扱いとなるアイテム 「#used」 が既に存在します")}));
    EXPECT_EQ(import->Edit()->textCursor().selectedText(), "#used");

    import->resize(420, 330);
    import->Edit()->setPlainText("#one\n\n#two\n#three\n");
    import->accept();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.Names(), QStringList({"#one", "#two", "#three"}));
    EXPECT_TRUE(Control<QLineEdit>(dialog, 1101)->isReadOnly());
    EXPECT_EQ(Control<QLineEdit>(dialog, 1101)->text(), "#one");
    EXPECT_EQ(importRect.size(), QSize(420, 330));

    // The next opening starts from the kept rectangle and shows the names.
    auto* again = static_cast<CChannelImportDlg*>(dialog.OpenImport());
    EXPECT_EQ(again->size(), QSize(420, 330));
    EXPECT_EQ(again->Edit()->toPlainText(), "#one\n#two\n#three\n");
    again->reject();
}

TEST_F(ChannelDialogsTest, DroppedTextGoesWhereItFallsAndIsSelected)
{
    CChannelItem record;
    CChannelDlg dialog(Context(), server, record);
    auto* import = static_cast<CChannelImportDlg*>(dialog.OpenImport());
    import->resize(300, 200);
    import->show();
    CImportEdit* edit = import->Edit();
    edit->setPlainText("#first\n#last\n");
    const QPoint end = edit->cursorRect([&] {
                              QTextCursor cursor(edit->document());
                              cursor.setPosition(7);
                              return cursor;
                          }())
                           .center();
    QMimeData data;
    data.setText("#dropped\n");
    QDragEnterEvent enter(end, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(edit->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(end), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(edit->viewport(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
    EXPECT_EQ(edit->toPlainText(), "#first\n#dropped\n#last\n");
    EXPECT_EQ(edit->textCursor().selectedText(), QStringLiteral("#dropped") + QChar(QChar::ParagraphSeparator));

    // Shift+Enter confirms.
    QTest::keyClick(edit, Qt::Key_Return, Qt::ShiftModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.Names(), QStringList({"#first", "#dropped", "#last"}));
}

TEST_F(ChannelDialogsTest, ModeButtonTurnsTheBoxesIntoTheModeText)
{
    CChannelItem record;
    CChannelDlg dialog(Context(), server, record);
    auto* modes = static_cast<CModeDlg*>(dialog.OpenModes());
    EXPECT_EQ(modes->windowTitle(), QString::fromUtf8("属性の設定"));
    // "+sn" as new: nothing counts as on already.
    EXPECT_TRUE(Control<QCheckBox>(*modes, 1131)->isChecked());
    EXPECT_TRUE(Control<QCheckBox>(*modes, 1135)->isChecked());
    EXPECT_FALSE(Control<QWidget>(*modes, 1136)->isEnabled());
    EXPECT_FALSE(Control<QWidget>(*modes, 1137)->isEnabled());
    Control<QCheckBox>(*modes, 1130)->click();
    EXPECT_FALSE(Control<QCheckBox>(*modes, 1131)->isChecked());
    modes->accept();
    QCoreApplication::processEvents();
    EXPECT_EQ(Control<QLineEdit>(dialog, 1104)->text(), "+pn");
}

TEST_F(ChannelDialogsTest, ModeDialogOnAJoinedChannel)
{
    CChannelItem safe;
    safe.name = "!safe";
    const ItemId channel = tree.AddItem(server, safe.name, kKindChannelJoined, &safe);
    CModeDlg dialog(tree, channel, "+ntlk 10 key", errors);
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("!safeの属性 - net"));
    EXPECT_TRUE(Control<QWidget>(dialog, 1136)->isEnabled());
    EXPECT_TRUE(Control<QWidget>(dialog, 1137)->isEnabled());
    for (int id : {1133, 1135, 1138, 1139})
        EXPECT_TRUE(Control<QCheckBox>(dialog, id)->isChecked()) << id;
    EXPECT_EQ(Control<QLineEdit>(dialog, 1142)->text(), "key");
    Control<QCheckBox>(dialog, 1133)->click();
    dialog.findChild<QLineEdit*>("1140.edit")->setText("20");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Result(), "-t+l 20");

    CModeDlg empty(tree, channel, "+ntk key", errors);
    Control<QLineEdit>(empty, 1142)->clear();
    empty.accept();
    EXPECT_NE(empty.result(), QDialog::Accepted);
    EXPECT_EQ(errors.shown, QStringList({QString::fromUtf8("balloon 1142 無効なデータ 必要な情報が入力されていません")}));
}

TEST_F(ChannelDialogsTest, NicknameDialogSavesItsListOnCancelToo)
{
    tree.Records().FindServerItem(server)->status.currentNick = "current";
    tree.Records().FindServerItem(server)->status.userModes = "+ia";
    QStringList saved{"+awaynick", "+", "plain"};
    {
        CNicknameDlg dialog(tree, server, true, saved, errors);
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("ニックネームの変更 - net"));
        EXPECT_EQ(dialog.Nick(), "current");
        EXPECT_TRUE(dialog.Away());
        auto* list = Control<QListWidget>(dialog, 1162);
        ASSERT_EQ(list->count(), 3);
        EXPECT_EQ(list->item(0)->text(), "awaynick");
        EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
        EXPECT_EQ(list->item(1)->text(), "");
        EXPECT_EQ(list->item(1)->checkState(), Qt::Unchecked);

        list->setCurrentRow(2);
        EXPECT_EQ(dialog.Nick(), "plain");
        EXPECT_FALSE(dialog.Away());
        EXPECT_FALSE(Control<QPushButton>(dialog, 1163)->isEnabled());
        QTest::keyClick(list, Qt::Key_Delete);
        EXPECT_EQ(list->count(), 2);
        Control<QLineEdit>(dialog, 1160)->setText("AWAYNICK");
        EXPECT_FALSE(Control<QPushButton>(dialog, 1163)->isEnabled());
        Control<QLineEdit>(dialog, 1160)->setText("fresh");
        EXPECT_TRUE(Control<QPushButton>(dialog, 1163)->isEnabled());
        Control<QPushButton>(dialog, 1163)->click();
        EXPECT_EQ(list->count(), 3);
        EXPECT_EQ(list->currentRow(), 2);
        QTest::keyClick(list, Qt::Key_Up, Qt::AltModifier);
        EXPECT_EQ(list->item(1)->text(), "fresh");
        EXPECT_EQ(list->currentRow(), 1);
        // Up on the first row goes back to the edit; Down there comes to the first row.
        list->setCurrentRow(0);
        QTest::keyClick(list, Qt::Key_Up);
        EXPECT_EQ(list->currentRow(), -1);
        EXPECT_FALSE(Control<QPushButton>(dialog, 1164)->isEnabled());
        EXPECT_EQ(Control<QLineEdit>(dialog, 1160)->selectedText(), "awaynick");
        QTest::keyClick(Control<QLineEdit>(dialog, 1160), Qt::Key_Down);
        EXPECT_EQ(list->currentRow(), 0);
        dialog.reject();
    }
    // The deletion and the added row (without away: the picked row had none) survive the cancel.
    EXPECT_EQ(saved, QStringList({"+awaynick", "fresh", ""}));
}

TEST_F(ChannelDialogsTest, NicknameDialogChecksTheNickAndMayRefuseAway)
{
    QStringList saved{"+checked"};
    CNicknameDlg dialog(tree, server, false, saved, errors);
    EXPECT_EQ(dialog.Nick(), "MyNick");
    EXPECT_FALSE(Control<QCheckBox>(dialog, 1161)->isEnabled());
    Control<QListWidget>(dialog, 1162)->setCurrentRow(0);
    EXPECT_FALSE(Control<QCheckBox>(dialog, 1161)->isEnabled());
    for (const char* bad : {"", "9lives", "-dash"}) {
        errors.shown.clear();
        Control<QLineEdit>(dialog, 1160)->setText(bad);
        dialog.accept();
        EXPECT_NE(dialog.result(), QDialog::Accepted) << bad;
        EXPECT_EQ(errors.shown.size(), 1) << bad;
    }
    Control<QLineEdit>(dialog, 1160)->setText("good");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(ChannelDialogsTest, TheAskerAnswersOnceWithoutANestedLoop)
{
    QStringList saved;
    CModelessWindows windows;
    CNicknameAsker asker(tree, saved, errors, nullptr, &windows);
    QStringList answers;
    const auto record = [&](bool accepted, const QString& nick) {
        answers << QString::number(accepted) + u' ' + nick;
    };
    CNicknameDlg* dialog = asker.AskNickname(server, record);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(answers.isEmpty());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_TRUE(windows.IsRegistered(dialog));
    Control<QLineEdit>(*dialog, 1160)->setText("chosen");
    dialog->accept();
    QCoreApplication::processEvents();
    EXPECT_EQ(answers, QStringList({"1 chosen"}));

    answers.clear();
    dialog = asker.AskNickname(server, record);
    QPointer<CNicknameDlg> alive(dialog);
    dialog->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(answers, QStringList({"0 MyNick"}));

    answers.clear();
    dialog = asker.AskNickname(server, record);
    delete dialog;
    EXPECT_EQ(answers, QStringList({"0 "}));
    EXPECT_FALSE(windows.IsRegistered(dialog));

    answers.clear();
    EXPECT_EQ(asker.AskNickname(ItemId(12345), record), nullptr);
    EXPECT_EQ(answers, QStringList({"0 "}));
}

TEST_F(ChannelDialogsTest, ModelessButtonsFollowTheServerWhenIdle)
{
    auto dialog = std::make_unique<QDialog>();
    auto* send = new QPushButton(dialog.get());
    auto* close = new QPushButton(dialog.get());
    int passes = 0;
    RunUpdatesWhenIdle(dialog.get(), [&] {
        ++passes;
        send->setEnabled(ServerRegisteredRule(tree, server));
        close->setEnabled(ServerPresentRule(tree, server));
    });
    ASSERT_TRUE(WaitUntil([&] { return passes > 0; }));
    EXPECT_FALSE(send->isEnabled());
    EXPECT_TRUE(close->isEnabled());
    tree.SetItemKind(server, kKindServerRegistered);
    EXPECT_TRUE(WaitUntil([&] { return send->isEnabled(); }));
    tree.DeleteItem(server);
    EXPECT_TRUE(WaitUntil([&] { return !send->isEnabled() && !close->isEnabled(); }));
}

TEST_F(ChannelDialogsTest, MessageDialogKinds)
{
    CChannelItem channel;
    channel.name = "#c";
    const ItemId item = tree.AddItem(server, channel.name, kKindChannelJoined, &channel);
    CMessageDlg invite(tree, item, QString(), MessageKind::Invite, errors);
    EXPECT_EQ(invite.windowTitle(), QString::fromUtf8("#cへ招待するユーザー - net"));
    EXPECT_EQ(Control<QLineEdit>(invite, 1180)->maxLength(), 63);
    for (const char* bad : {"", "1nick"}) {
        errors.shown.clear();
        Control<QLineEdit>(invite, 1180)->setText(bad);
        invite.accept();
        EXPECT_NE(invite.result(), QDialog::Accepted) << bad;
        EXPECT_EQ(errors.shown.size(), 1) << bad;
    }
    Control<QLineEdit>(invite, 1180)->setText("bob");
    invite.accept();
    EXPECT_EQ(invite.result(), QDialog::Accepted);
    EXPECT_EQ(invite.Text(), "bob");

    CMessageDlg part(tree, item, "See you...", MessageKind::Part, errors);
    EXPECT_EQ(Control<QLineEdit>(part, 1180)->maxLength(), 450);
    Control<QLineEdit>(part, 1180)->clear();
    part.accept();
    EXPECT_EQ(part.result(), QDialog::Accepted);

    CMessageDlg quit(tree, server, "bye", MessageKind::Quit, errors);
    EXPECT_EQ(quit.windowTitle(), QString::fromUtf8("切断メッセージ - net"));
    EXPECT_EQ(quit.Text(), "bye");
}

} // namespace
