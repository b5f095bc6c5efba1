#include "settings/wizard/setup_wizard.h"

#include "support/recording_ddx_presenter.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QPushButton* Button(const CSetupWizard& wizard, int id)
{
    return wizard.findChild<QPushButton*>(QString::number(id));
}

void Type(const CSetupWizard& wizard, int controlId, const QString& text)
{
    QWidget* field = wizard.findChild<QWidget*>(QString::number(controlId));
    if (auto* combo = qobject_cast<QComboBox*>(field))
        combo->setEditText(text);
    else
        qobject_cast<QLineEdit*>(field)->setText(text);
}

const CServerListFile kHosts{{"-IRCnet", "irc.a.jp", "irc.b.jp"}, "irc.a.jp"};

TEST(SetupWizard, PagesButtonsAndCaptions)
{
    RecordingDdxPresenter errors;
    CSetupWizard wizard(errors, kHosts);
    EXPECT_EQ(wizard.windowTitle(), QString::fromUtf8("簡単設定ウィザード 1/3"));
    EXPECT_FALSE(Button(wizard, CSetupWizard::kBack)->isEnabled());

    QTest::mouseClick(Button(wizard, CSetupWizard::kNext), Qt::LeftButton);
    EXPECT_EQ(wizard.CurrentPage(), 1);
    EXPECT_EQ(wizard.windowTitle(), QString::fromUtf8("簡単設定ウィザード 2/3"));
    EXPECT_TRUE(Button(wizard, CSetupWizard::kBack)->isEnabled());
    EXPECT_EQ(wizard.Answers().host, "irc.a.jp");
    EXPECT_EQ(wizard.findChild<QComboBox*>("2211")->count(), 3);

    Type(wizard, 2210, "kaito");
    Type(wizard, 2212, "#vesker");
    QTest::mouseClick(Button(wizard, CSetupWizard::kNext), Qt::LeftButton);
    EXPECT_EQ(wizard.CurrentPage(), 2);
    EXPECT_EQ(wizard.windowTitle(), QString::fromUtf8("簡単設定ウィザード 3/3"));
    EXPECT_TRUE(Button(wizard, CSetupWizard::kNext)->isHidden());
    EXPECT_FALSE(Button(wizard, CSetupWizard::kFinish)->isHidden());
    EXPECT_TRUE(errors.shown.isEmpty());

    QTest::mouseClick(Button(wizard, CSetupWizard::kFinish), Qt::LeftButton);
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    const CSetupAnswers answers = wizard.Answers();
    EXPECT_EQ(answers.host, "irc.a.jp");
    EXPECT_EQ(answers.nickname, "kaito");
    EXPECT_EQ(answers.channel, "#vesker");
}

TEST(SetupWizard, AnInvalidFieldKeepsThePageEitherWay)
{
    RecordingDdxPresenter errors;
    CSetupWizard wizard(errors, {});
    wizard.GoNext();
    wizard.GoNext();
    EXPECT_EQ(wizard.CurrentPage(), 1);
    ASSERT_EQ(errors.shown.size(), 1);
    EXPECT_TRUE(errors.shown[0].startsWith("balloon ")) << errors.shown[0].toStdString();
    EXPECT_TRUE(errors.shown[0].contains(QString::fromUtf8("無効なデータ 必要な情報が入力されていません")))
        << errors.shown[0].toStdString();

    Type(wizard, 2211, "irc.a.jp");
    wizard.GoBack();
    EXPECT_EQ(wizard.CurrentPage(), 1);
    ASSERT_EQ(errors.shown.size(), 2);
    EXPECT_TRUE(errors.shown[1].contains(QString::fromUtf8("必要な情報が入力されていません")));

    Type(wizard, 2210, "nick!");
    Type(wizard, 2212, "#c");
    wizard.GoNext();
    EXPECT_EQ(wizard.CurrentPage(), 1);
    EXPECT_TRUE(errors.shown.last().contains(QString::fromUtf8("使用できない文字が含まれています")));

    Type(wizard, 2210, "nick");
    wizard.GoBack();
    EXPECT_EQ(wizard.CurrentPage(), 0);
}

TEST(SetupWizard, CancelRejects)
{
    RecordingDdxPresenter errors;
    CSetupWizard wizard(errors, kHosts);
    QTest::mouseClick(Button(wizard, CSetupWizard::kCancel), Qt::LeftButton);
    EXPECT_EQ(wizard.result(), QDialog::Rejected);
}

} // namespace
