#include "settings/sheet/field_exchange.h"
#include "settings/sheet/integer_edit.h"
#include "settings/sheet/property_page.h"
#include "settings/sheet/property_tree.h"

#include "support/user_answer_fakes.h"
#include "support/recording_ddx_presenter.h"

#include "view/log_view/beeper.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <map>

namespace {

// A page with one integer field in 30..300 that records what the sheet asks of it.
class TestPage : public CPropertyPage
{
public:
    TestPage(int id, const QString& caption, QStringList& log, IDdxErrorPresenter& presenter, IBeeper& beeper,
             EFieldErrorStyle style = EFieldErrorStyle::Balloon)
        : CPropertyPage(id, caption), m_log(log), m_errors{this, presenter, beeper, style}
    {
        field = new CIntegerEdit;
        field->setObjectName(QStringLiteral("1042"));
        field->Edit()->setObjectName(QStringLiteral("1042.edit"));
        field->SetRange(30, 300);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(field);
    }
    void Initialize() override
    {
        m_log << QStringLiteral("init %1").arg(DialogId());
        PutInteger(field, value);
    }
    bool Validate() override
    {
        m_log << QStringLiteral("check %1").arg(DialogId());
        return TakeInteger(m_errors, field, value);
    }
    void Apply() override { m_log << QStringLiteral("apply %1 %2").arg(DialogId()).arg(value); }
    bool CanDeactivate() override { return !refuseToLeave; }

    CIntegerEdit* field;
    int value = 60;
    bool refuseToLeave = false;

private:
    QStringList& m_log;
    CFieldErrors m_errors;
};

class PropertyTreeTest : public ::testing::Test
{
protected:
    void AddPages(const QStringList& captions)
    {
        for (int i = 0; i < captions.size(); ++i) {
            const int id = 240 + i;
            sheet.AddPage({captions[i], [this, id, caption = captions[i]] {
                               auto page = std::make_unique<TestPage>(id, caption, log, presenter, beeper);
                               pages[id] = page.get();
                               return page;
                           }});
        }
    }
    QTreeWidgetItem* Item(const QString& text)
    {
        const auto found = sheet.Tree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }

    QStringList log;
    RecordingDdxPresenter presenter;
    CountingBeeper beeper;
    std::map<int, TestPage*> pages;
    CPropertyTree sheet{QString::fromUtf8("設定")};
};

TEST_F(PropertyTreeTest, OpensOnTheFirstPageAndTheTreeFollows)
{
    AddPages({QString::fromUtf8("接続"), QString::fromUtf8("イベント"), QString::fromUtf8("イベント\\未読"),
              QString::fromUtf8("動作")});
    sheet.show();
    EXPECT_EQ(sheet.CurrentPage(), 0);
    EXPECT_EQ(sheet.CaptionText(), QString::fromUtf8(" 接続"));
    EXPECT_EQ(log, QStringList({"init 240"}));
    ASSERT_NE(Item(QString::fromUtf8("未読")), nullptr);
    EXPECT_EQ(Item(QString::fromUtf8("未読"))->parent(), Item(QString::fromUtf8("イベント")));
    EXPECT_TRUE(Item(QString::fromUtf8("イベント"))->isExpanded());

    sheet.Tree()->setCurrentItem(Item(QString::fromUtf8("未読")));
    EXPECT_EQ(sheet.CurrentPage(), 2);
    EXPECT_EQ(sheet.CaptionText(), QString::fromUtf8(" 未読"));

    // Collapsing is refused: the tree stays expanded.
    sheet.Tree()->collapseItem(Item(QString::fromUtf8("イベント")));
    EXPECT_FALSE(sheet.Tree()->itemsExpandable());

    pages[242]->refuseToLeave = true;
    sheet.Tree()->setCurrentItem(Item(QString::fromUtf8("動作")));
    EXPECT_EQ(sheet.CurrentPage(), 2);
    EXPECT_EQ(sheet.Tree()->currentItem(), Item(QString::fromUtf8("未読")));
}

TEST_F(PropertyTreeTest, ANodeOfNoPageOnlySelectsAndNothingCollapses)
{
    AddPages({"a", "x\\y"});
    sheet.show();
    QTreeWidgetItem* inner = Item("x");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->data(0, Qt::UserRole).toInt(), -1);
    sheet.Tree()->setCurrentItem(inner);
    EXPECT_EQ(sheet.CurrentPage(), 0);
    EXPECT_EQ(sheet.Tree()->currentItem(), inner);
    EXPECT_EQ(sheet.CaptionText(), " a");

    // Neither the keyboard nor a double click folds a node.
    sheet.Tree()->setFocus();
    QTest::keyClick(sheet.Tree(), Qt::Key_Left);
    QTest::keyClick(sheet.Tree(), Qt::Key_Minus);
    QTest::mouseDClick(sheet.Tree()->viewport(), Qt::LeftButton, {}, sheet.Tree()->visualItemRect(inner).center());
    EXPECT_TRUE(inner->isExpanded());

    sheet.Tree()->setCurrentItem(Item("y"));
    EXPECT_EQ(sheet.CurrentPage(), 1);
    EXPECT_EQ(sheet.CaptionText(), " y");
}

TEST_F(PropertyTreeTest, OkChecksEveryMadePageFirstAndAppliesOnlyWhenAllPass)
{
    AddPages({"a", "b", "c"});
    sheet.show();
    sheet.SetCurrentPage(1);
    pages[241]->field->SetText("abc");
    sheet.SetCurrentPage(0);
    log.clear();

    sheet.accept();
    EXPECT_FALSE(sheet.result() == QDialog::Accepted);
    EXPECT_EQ(sheet.CurrentPage(), 1);
    EXPECT_EQ(log, QStringList({"check 240", "check 241"})); // page c was never made: not checked
    ASSERT_EQ(presenter.shown.size(), 1);
    EXPECT_EQ(presenter.shown[0], QString::fromUtf8("balloon 1042.edit 無効なデータ 変換できない無効な文字列です"));

    pages[241]->field->SetText("301");
    log.clear();
    sheet.accept();
    EXPECT_EQ(presenter.shown.last(),
              QString::fromUtf8("balloon 1042.edit 無効なデータ 30 から 300 までの整数値を入力してください"));
    EXPECT_FALSE(log.contains("apply 240 60"));

    pages[241]->field->SetText("300");
    log.clear();
    sheet.accept();
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
    EXPECT_EQ(log, QStringList({"check 241", "check 240", "apply 240 60", "apply 241 300"}));
}

TEST_F(PropertyTreeTest, PagesMadeWithTheSheetAlwaysApplyAndCancelAppliesNothing)
{
    AddPages({"a"});
    sheet.AddPage({"theme", [this] {
                       auto page = std::make_unique<TestPage>(256, "theme", log, presenter, beeper);
                       pages[256] = page.get();
                       return page;
                   },
                   true});
    EXPECT_EQ(log, QStringList({"init 256"}));
    sheet.show();
    sheet.reject();
    EXPECT_FALSE(log.filter("apply").size() > 0);
    log.clear();
    sheet.accept();
    EXPECT_EQ(log, QStringList({"check 240", "check 256", "apply 240 60", "apply 256 60"}));
}

TEST(IntegerEdit, StepsClampWithinTheRange)
{
    CIntegerEdit field;
    field.SetRange(30, 300);
    field.SetText("299");
    field.StepBy(1);
    field.StepBy(1);
    EXPECT_EQ(field.Text(), "300");
    field.SetText("abc");
    field.StepBy(-1);
    EXPECT_EQ(field.Text(), "30");
    field.SetText("5000");
    field.StepBy(1);
    EXPECT_EQ(field.Text(), "300");
}

TEST(FieldExchange, ChecksRadiosCombosAndLines)
{
    QCheckBox box;
    PutCheck(&box, 7);
    EXPECT_EQ(TakeCheck(&box), 0);
    PutCheck(&box, 1);
    EXPECT_EQ(TakeCheck(&box), 1);
    PutCheck(&box, 2);
    EXPECT_EQ(TakeCheck(&box), 2);

    QRadioButton first, second, third;
    const QList<QAbstractButton*> group{&first, &second, &third};
    PutRadio(group, 2);
    EXPECT_EQ(TakeRadio(group), 2);
    PutRadio(group, -1);
    EXPECT_EQ(TakeRadio(group), -1);

    QPlainTextEdit lines;
    PutLines(&lines, {"#a", "#b"});
    EXPECT_EQ(lines.toPlainText(), "#a\n#b\n");
    lines.setPlainText("x\r\n\r\ny\n");
    EXPECT_EQ(TakeLines(&lines), QStringList({"x", "y"}));

    QWidget page;
    RecordingDdxPresenter presenter;
    CountingBeeper beeper;
    const CFieldErrors beepStyle{&page, presenter, beeper, EFieldErrorStyle::Beep};
    QComboBox combo;
    combo.addItems({"a", "b"});
    EXPECT_FALSE(PutComboIndex(&combo, 5));
    int index = 9;
    EXPECT_FALSE(TakeComboIndex(beepStyle, &combo, index));
    EXPECT_EQ(beeper.beeps, 1);
    EXPECT_TRUE(PutComboIndex(&combo, 1));
    EXPECT_TRUE(TakeComboIndex(beepStyle, &combo, index));
    EXPECT_EQ(index, 1);

    CIntegerEdit field;
    field.SetRange(1, 9);
    field.SetText("10");
    int value = 0;
    EXPECT_FALSE(TakeInteger(beepStyle, &field, value));
    EXPECT_EQ(beeper.beeps, 2);
    EXPECT_TRUE(presenter.shown.isEmpty());
}

} // namespace
