#include "app/util/clipboard.h"
#include "app/util/ddx_error.h"
#include "app/util/list_check.h"
#include "app/util/modeless_windows.h"

#include "support/recording_ddx_presenter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QStringList>

TEST(ModelessWindows, UnregisteringEnablesADisabledWindowAgain)
{
    CModelessWindows windows;
    QWidget window;
    QWidget stranger;
    windows.Register(&window);
    EXPECT_TRUE(windows.IsRegistered(&window));
    window.setEnabled(false);
    stranger.setEnabled(false);
    EXPECT_EQ(windows.Unregister(&stranger), 0);
    EXPECT_FALSE(stranger.isEnabled());
    EXPECT_EQ(windows.Unregister(&window), 1);
    EXPECT_TRUE(window.isEnabled());
    EXPECT_FALSE(windows.IsRegistered(&window));
    EXPECT_EQ(windows.Unregister(&window), 0);
}

TEST(Clipboard, AnEmptySelectionLeavesTheClipboardAlone)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("before"));
    EXPECT_FALSE(CopySelectionToClipboard(QString()));
    EXPECT_EQ(clipboard->text(), QStringLiteral("before"));
    EXPECT_TRUE(CopySelectionToClipboard(QStringLiteral("日本語 line")));
    EXPECT_EQ(clipboard->text(), QStringLiteral("日本語 line"));
}


TEST(FieldErrors, BalloonOnEditFieldsElseAMessageBox)
{
    RecordingDdxPresenter presenter;
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("dialog"));
    auto* edit = new QLineEdit(&dialog);
    edit->setObjectName(QStringLiteral("1042"));
    auto* combo = new QComboBox(&dialog);
    combo->setObjectName(QStringLiteral("1033"));
    combo->setEditable(true);
    combo->lineEdit()->setObjectName(QStringLiteral("inner"));
    auto* check = new QCheckBox(&dialog);
    check->setObjectName(QStringLiteral("1050"));

    ShowDdxError(presenter, &dialog, 1042, kDdxOutOfRange, 1, 65535);
    ShowDdxError(presenter, &dialog, 1033, kDdxRequired);
    ShowDdxError(presenter, &dialog, 1050, kDdxBadCharacters);
    ShowDdxError(presenter, &dialog, 9999, kDdxDuplicateSetting);
    EXPECT_EQ(presenter.shown, QStringList({"balloon 1042 無効なデータ 1 から 65535 までの整数値を入力してください",
                                            "balloon inner 無効なデータ 必要な情報が入力されていません",
                                            "box dialog 無効なデータ 使用できない文字が含まれています",
                                            "box dialog 重複した設定 同じ設定が既に存在します"}));
    EXPECT_EQ(BalloonTargetOf(new QComboBox(&dialog)), nullptr);
}

TEST(ListCheck, SetsTheCheckStateOfARow)
{
    QStandardItemModel model(2, 1);
    SetListItemCheck(&model, 1, true);
    EXPECT_EQ(model.item(1)->checkState(), Qt::Checked);
    SetListItemCheck(&model, 1, false);
    EXPECT_EQ(model.item(1)->checkState(), Qt::Unchecked);
    SetListItemCheck(&model, 5, true);
    SetListItemCheck(nullptr, 0, true);
}
