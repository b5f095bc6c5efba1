#include "app/bars/effect_bar.h"
#include "app/bars/find_bar.h"
#include "app/ui_update/update_rules.h"
#include "app/ui_update/update_ui_targets.h"
#include "support/event_wait.h"
#include "view/log_view/log_view_widget.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

struct CNoUrls : IUrlOpener
{
    bool OpenUrl(const QUrl&, bool) override { return false; }
};

struct CCountingBeeper : IBeeper
{
    int beeps = 0;
    void Beep() override { ++beeps; }
};

void PressKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

void Type(QWidget* target, const QString& text)
{
    for (QChar c : text)
        PressKey(target, c.toUpper().unicode(), Qt::NoModifier, QString(c));
}

QAction* ActionOf(QToolBar* bar, std::uint16_t id)
{
    for (QAction* action : bar->actions()) {
        if (ActionCommandId(action) == id)
            return action;
    }
    return nullptr;
}

class FindBarTest : public ::testing::Test
{
protected:
    FindBarTest() : view(urls, beeper), bar(&view)
    {
        for (const char* line : {"alpha one", "beta alpha", "gamma", "delta alpha"})
            view.AddLine(QString::fromLatin1(line));
        field = bar.Combo()->lineEdit();
    }

    int SelectedLine() const { return view.Model().HasSelection() ? view.Model().SelectionStart().line : -1; }

    CNoUrls urls;
    CCountingBeeper beeper;
    CIrcView view;
    CFindBar bar;
    QLineEdit* field = nullptr;
};

TEST_F(FindBarTest, TypingSearchesFromTheTopEnterForwardShiftEnterBackward)
{
    Type(field, u"alpha"_qs);
    EXPECT_EQ(SelectedLine(), 0) << "typing searches from the top";

    PressKey(field, Qt::Key_Return);
    EXPECT_EQ(SelectedLine(), 1);
    PressKey(field, Qt::Key_Enter);
    EXPECT_EQ(SelectedLine(), 3);
    PressKey(field, Qt::Key_Return);
    EXPECT_EQ(SelectedLine(), 0) << "wraps to the top";

    PressKey(field, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(SelectedLine(), 3) << "backward, wrapping to the end";
    PressKey(field, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(SelectedLine(), 1);
    EXPECT_EQ(beeper.beeps, 0);
    EXPECT_EQ(bar.History(), QStringList{u"alpha"_qs}) << "the text is kept once";
    EXPECT_EQ(field->text(), u"alpha"_qs);
}

TEST_F(FindBarTest, NoHitClearsOrBeeps)
{
    Type(field, u"zzz"_qs);
    EXPECT_EQ(SelectedLine(), -1);
    PressKey(field, Qt::Key_Return);
    EXPECT_EQ(beeper.beeps, 1);
    EXPECT_EQ(bar.History(), QStringList{u"zzz"_qs});

    view.SetSelection(0, 2, 3, 2);
    field->clear();
    bar.OnFind(kFindNextCommand);
    EXPECT_EQ(SelectedLine(), -1) << "empty text clears the selection";
    EXPECT_EQ(bar.History().size(), 1);
}

TEST_F(FindBarTest, ButtonsCarryTheirTextsAndSearch)
{
    QToolBar* toolBar = bar.findChild<QToolBar*>(u"1301"_qs);
    ASSERT_NE(toolBar, nullptr);
    QAction* next = ActionOf(toolBar, kFindNextCommand);
    QAction* prev = ActionOf(toolBar, kFindPrevCommand);
    ASSERT_TRUE(next && prev);
    EXPECT_EQ(next->text(), u"次へ"_qs);
    EXPECT_EQ(prev->text(), u"前へ"_qs);
    EXPECT_FALSE(next->icon().isNull());

    field->setText(u"gamma"_qs);
    next->trigger();
    EXPECT_EQ(SelectedLine(), 2);
    field->setText(u"delta"_qs);
    prev->trigger();
    EXPECT_EQ(SelectedLine(), 3);
    EXPECT_EQ(bar.History(), (QStringList{u"gamma"_qs, u"delta"_qs}));
    EXPECT_EQ(field->text(), u"delta"_qs) << "adding to the history keeps the field";
}

class EffectBarTest : public ::testing::Test
{
protected:
    EffectBarTest()
    {
        auto* layout = new QVBoxLayout(&window);
        input = new QLineEdit(&window);
        bar = new CEffectBar(input, &window);
        layout->addWidget(bar);
        layout->addWidget(input);
        window.show();
        window.activateWindow();
        toolBar = bar->ToolBar();
    }

    QWidget window;
    QLineEdit* input = nullptr;
    CEffectBar* bar = nullptr;
    QToolBar* toolBar = nullptr;
};

TEST_F(EffectBarTest, BoldWrapsTheSelectionUndoablyAndReturnsFocus)
{
    input->setText(u"abc"_qs);
    input->selectAll();
    toolBar->setFocus();
    ActionOf(toolBar, kEffectBold)->trigger();
    EXPECT_EQ(input->text(), u"<B>abc<B>"_qs);
    EXPECT_EQ(input->selectionStart(), 0);
    EXPECT_EQ(input->selectedText().size(), 9);
    EXPECT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == input; }));
    input->undo();
    EXPECT_EQ(input->text(), u"abc"_qs);

    input->setCursorPosition(1);
    bar->OnCommand(kEffectUnderline);
    EXPECT_EQ(input->text(), u"a<U>bc"_qs);
    EXPECT_EQ(input->cursorPosition(), 4);
}

TEST_F(EffectBarTest, ColoursComeFromThePopUps)
{
    QMenu* textMenu = bar->ColorMenu(kEffectTextColor);
    QMenu* backMenu = bar->ColorMenu(kEffectBackColor);
    ASSERT_TRUE(textMenu && backMenu);
    ASSERT_EQ(textMenu->actions().size(), 17);
    EXPECT_EQ(textMenu->actions()[1]->text(), u"白"_qs);
    auto* textButton = qobject_cast<QToolButton*>(toolBar->widgetForAction(ActionOf(toolBar, kEffectTextColor)));
    ASSERT_NE(textButton, nullptr);
    EXPECT_EQ(textButton->menu(), textMenu);
    EXPECT_EQ(textButton->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    EXPECT_EQ(ActionOf(toolBar, kEffectTextColor)->text(), u"文字色"_qs);
    EXPECT_EQ(ActionOf(toolBar, kEffectApplyColor)->text(), u"着色"_qs);

    textMenu->actions()[1]->trigger();
    backMenu->actions()[2]->trigger();
    EXPECT_EQ(bar->TextColorIndex(), 1);
    EXPECT_EQ(bar->BackColorIndex(), 2);
    input->setText(u"hi"_qs);
    input->selectAll();
    ActionOf(toolBar, kEffectApplyColor)->trigger();
    EXPECT_EQ(input->text(), u"<C00,01>hi<C>"_qs);
    EXPECT_EQ(input->selectedText().size(), 13);

    textMenu->actions()[0]->trigger();
    input->setText(u"x"_qs);
    input->setCursorPosition(1);
    bar->OnCommand(kEffectApplyColor);
    EXPECT_EQ(input->text(), u"x<C>"_qs) << "the default text colour ignores the back colour";
}

TEST_F(EffectBarTest, IdlePassDisablesStopWithSelectionAndBackWithoutTextColour)
{
    QAction* stop = ActionOf(toolBar, kEffectStop);
    QAction* back = ActionOf(toolBar, kEffectBackColor);
    input->setText(u"abc"_qs);
    input->selectAll();
    EXPECT_TRUE(WaitUntil([&] { return !stop->isEnabled() && !back->isEnabled(); }))
        << "the pass runs when the loop waits";
    EXPECT_TRUE(ActionOf(toolBar, kEffectBold)->isEnabled());

    bar->OnCommand(kEffectStop);
    EXPECT_EQ(input->text(), u"abc"_qs) << "stop effects forwarded by the frame is refused as well";

    input->deselect();
    bar->SetColorIndex(kEffectTextColor, 4);
    EXPECT_TRUE(WaitUntil([&] { return stop->isEnabled() && back->isEnabled(); }));
}

// An owner over real menus and a dialog's controls.
class CProxyOwner : public QDialog, public CUpdateUIEx<CProxyOwner>
{
public:
    static const CUpdateUiRange<CProxyOwner>* GetUpdateUiMap()
    {
        static const CUpdateUiRange<CProxyOwner> map[] = {
            {1041, 1047, kUpdUiChildWindow, &CProxyOwner::OnProxy},
            {500, 501, kUpdUiMenu, &CProxyOwner::OnMenu},
            {kUpdUiEndId, kUpdUiEndId, 0, nullptr},
        };
        return map;
    }

    CProxyOwner()
    {
        auto* layout = new QVBoxLayout(this);
        use = Add<QCheckBox>(1040);
        for (int id = 1041; id <= 1043; ++id)
            Add<QLineEdit>(id);
        socks4 = Add<QRadioButton>(1044);
        socks5 = Add<QRadioButton>(1045);
        Add<QLineEdit>(1046);
        Add<QLineEdit>(1047);
        for (QWidget* child : findChildren<QWidget*>())
            layout->addWidget(child);
        controls = std::make_unique<CDialogControlsTarget>(*this);
        UIAddChildWindowContainer(controls.get());
    }

    template <typename W> W* Add(int id)
    {
        auto* widget = new W(this);
        widget->setObjectName(QString::number(id));
        return widget;
    }

    void OnProxy(std::uint16_t id)
    {
        const CProxyPageControlState state = ProxyPageControlState(id, use->isChecked(), socks5->isChecked());
        UIEnable(id, state.enabled);
        if (state.check)
            UISetCheck(id, *state.check, true);
    }

    void OnMenu(std::uint16_t id) { UIEnable(id, id != 501); }

    QCheckBox* use = nullptr;
    QRadioButton* socks4 = nullptr;
    QRadioButton* socks5 = nullptr;
    std::unique_ptr<CDialogControlsTarget> controls;
};

TEST(UpdateUiWidgets, ProxyControlsFollowTheirCheckBoxes)
{
    CProxyOwner page;
    auto control = [&](int id) { return page.findChild<QWidget*>(QString::number(id)); };
    page.UpdateDialogControls();
    for (int id = 1041; id <= 1047; ++id)
        EXPECT_FALSE(control(id)->isEnabled()) << id;
    EXPECT_TRUE(page.socks4->isChecked()) << "Socks4a when Socks5 is not";

    page.use->setChecked(true);
    page.UpdateDialogControls();
    for (int id = 1041; id <= 1045; ++id)
        EXPECT_TRUE(control(id)->isEnabled()) << id;
    EXPECT_FALSE(control(1046)->isEnabled());

    page.socks5->setChecked(true);
    page.UpdateDialogControls();
    EXPECT_TRUE(page.socks5->isChecked());
    EXPECT_FALSE(page.socks4->isChecked());
    EXPECT_TRUE(control(1046)->isEnabled());
    EXPECT_TRUE(control(1047)->isEnabled());
}

TEST(UpdateUiWidgets, MenuAboutToShowRunsTheMenuPassOnSubMenusToo)
{
    CProxyOwner owner;
    QMenu menu;
    QMenu* sub = menu.addMenu(u"sub"_qs);
    auto add = [](QMenu* target, unsigned id) {
        QAction* action = target->addAction(QString::number(id));
        action->setProperty("commandId", id);
        return action;
    };
    QAction* first = add(&menu, 500);
    QAction* foreign = add(&menu, 777);
    foreign->setEnabled(false);
    QAction* second = add(sub, 501);
    ConnectUpdateUiMenu(owner, &menu);

    emit menu.aboutToShow();
    EXPECT_TRUE(first->isEnabled());
    EXPECT_FALSE(foreign->isEnabled()) << "an id in no range keeps its state";
    EXPECT_TRUE(second->isEnabled()) << "the sub-menu has not opened yet";
    emit sub->aboutToShow();
    EXPECT_FALSE(second->isEnabled());
}

} // namespace
