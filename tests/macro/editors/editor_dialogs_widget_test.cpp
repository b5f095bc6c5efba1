#include "support/recording_sound_service.h"
#include "support/temp_profile.h"

#include "app/util/modeless_windows.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/settings.h"
#include "macro/editors/action_table.h"
#include "macro/editors/macro_edit_dlg.h"
#include "macro/editors/macro_editor_windows.h"
#include "macro/editors/macro_item_edit_dlg.h"
#include "macro/editors/macro_select_dlg.h"
#include "macro/editors/menu_edit_dlg.h"
#include "macro/editors/menu_item_edit_dlg.h"
#include "macro/rules/macro_file.h"
#include "macro/rules/macro_sets.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

namespace {

template <typename T = QWidget> T* Control(QWidget& dialog, int id)
{
    return dialog.findChild<T*>(QString::number(id));
}

bool Enabled(QWidget& dialog, int id)
{
    QWidget* control = Control(dialog, id);
    return control != nullptr && control->isEnabled();
}

QStringList RowTexts(const QTreeWidget& list, int row)
{
    QStringList texts;
    const QTreeWidgetItem* item = list.topLevelItem(row);
    for (int column = 0; item != nullptr && column < list.columnCount(); ++column)
        texts.append(item->text(column));
    return texts;
}

QStringList Column(const QTreeWidget& list, int column)
{
    QStringList texts;
    for (int row = 0; row < list.topLevelItemCount(); ++row)
        texts.append(list.topLevelItem(row)->text(column));
    return texts;
}

void Key(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(widget, &press);
}

// The windows closed since run their deferred deletion.
void DeleteClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int Position(const char16_t* action)
{
    return FindEditorAction(QString::fromUtf16(action));
}

// The services with recording answers in place of the desktop's dialogs.
class EditorServicesFixture : public testing::Test
{
protected:
    EditorServicesFixture()
    {
        server = tree.AddItem(kTreeRoot, QStringLiteral("net"), kKindServerRegistered);
        tree.AddItem(server, QStringLiteral("#chan"), kKindChannelJoined);
        tree.AddItem(server, QStringLiteral("kaito"), kKindTalkOpen);
        const ItemId other = tree.AddItem(kTreeRoot, QStringLiteral("other"), kKindServerRegistered);
        tree.AddItem(other, QStringLiteral("#chan"), kKindChannelJoined);

        services.sound = &sound;
        services.editMenuEntry = [this](QWidget*, CPopupMenuItem& entry) {
            editedEntries.push_back(entry);
            if (!answerOk)
                return false;
            entry.caption = QStringLiteral("edited");
            return true;
        };
        services.editRule = [this](QWidget*, CMacroRule& rule) {
            editedRules.push_back(rule);
            if (!answerOk)
                return false;
            rule.eventMask = QStringLiteral("Nick");
            return true;
        };
        services.openFile = [this](QWidget*, const QString& filter, const QString& file) -> std::optional<QString> {
            browsed.append(filter + u'|' + file);
            return chosenFile;
        };
        services.askYesNo = [this](QWidget*, const QString& text) {
            questions.append(text);
            return answerYes;
        };
    }

    // Before any member goes: the windows left open refer to them.
    void TearDown() override
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            window->close();
        DeleteClosedWindows();
    }

    CSettings settings;
    CServerTree tree{settings};
    ItemId server = kNoItem;
    CRecordingSoundService sound;
    CEditorServices services;
    bool answerOk = true;
    bool answerYes = true;
    std::optional<QString> chosenFile;
    std::vector<CPopupMenuItem> editedEntries;
    std::vector<CMacroRule> editedRules;
    QStringList browsed;
    QStringList questions;
};

using EntryEditor = EditorServicesFixture;

TEST_F(EntryEditor, OffersTheTreesNamesOnceAndFollowsTheActionsFields)
{
    CPopupMenuItem entry;
    entry.caption = QStringLiteral("Say");
    entry.action = {QStringLiteral("Print"), QStringLiteral("%a"), QStringLiteral("typed")};
    CMenuItemEditDlg dialog(entry, tree, services);
    auto* target = Control<QComboBox>(dialog, 2102);
    ASSERT_NE(target, nullptr);
    QStringList offered;
    for (int i = 0; i < target->count(); ++i)
        offered.append(target->itemText(i));
    EXPECT_EQ(offered, (QStringList{"%a", "#chan", "kaito"}));
    EXPECT_EQ(Control<QComboBox>(dialog, 2101)->currentText(), QStringLiteral("Print"));
    EXPECT_TRUE(Enabled(dialog, 2102));
    EXPECT_TRUE(Enabled(dialog, 2103));
    EXPECT_FALSE(Enabled(dialog, 2104));

    dialog.ChooseAction(Position(u"Join"));
    EXPECT_TRUE(Enabled(dialog, 2102));
    EXPECT_FALSE(Enabled(dialog, 2103));
    // The information keeps its text while it is disabled, but OK stores it empty.
    EXPECT_EQ(Control<QComboBox>(dialog, 2103)->currentText(), QStringLiteral("typed"));
    dialog.accept();
    EXPECT_EQ(entry.action.command, QStringLiteral("Join"));
    EXPECT_EQ(entry.action.param1, QStringLiteral("%a"));
    EXPECT_EQ(entry.action.param2, QString());
}

TEST_F(EntryEditor, CancelLeavesTheEntry)
{
    CPopupMenuItem entry;
    entry.action.command = QStringLiteral("Send");
    const CPopupMenuItem before = entry;
    CMenuItemEditDlg dialog(entry, tree, services);
    Control<QLineEdit>(dialog, 2100)->setText(QStringLiteral("changed"));
    dialog.ChooseAction(Position(u"Quit"));
    dialog.reject();
    EXPECT_EQ(entry, before);
}

TEST_F(EntryEditor, WindowOffersItsStatesAndBrowseKeepsAProgramsArguments)
{
    CPopupMenuItem entry;
    CMenuItemEditDlg dialog(entry, tree, services);
    dialog.ChooseAction(Position(u"Window"));
    auto* information = Control<QComboBox>(dialog, 2103);
    EXPECT_EQ(information->count(), 4);
    EXPECT_EQ(information->itemText(3), QStringLiteral("Exit"));

    dialog.ChooseAction(Position(u"Open"));
    EXPECT_EQ(information->count(), 0);
    EXPECT_TRUE(Enabled(dialog, 2104));
    information->setEditText(QStringLiteral("\"/opt/a b/run\" --fast"));
    chosenFile = QStringLiteral("/usr/bin/my tool");
    dialog.Browse();
    EXPECT_EQ(browsed, QStringList{"All files (*)|/opt/a b/run"});
    EXPECT_EQ(information->currentText(), QStringLiteral("\"/usr/bin/my tool\" --fast"));
    chosenFile.reset();
    dialog.Browse();
    EXPECT_EQ(information->currentText(), QStringLiteral("\"/usr/bin/my tool\" --fast"));
}

using RuleEditor = EditorServicesFixture;

TEST_F(RuleEditor, JoinDropsTheTextMaskAndOkNeedsAnEvent)
{
    CMacroRule rule;
    rule.enabled = 0;
    rule.textMask = QStringLiteral("typed before");
    CMacroItemEditDlg dialog(rule, tree, services);
    EXPECT_FALSE(Enabled(dialog, 1));
    auto* target = Control<QComboBox>(dialog, 2187);
    EXPECT_EQ(target->itemText(0), QStringLiteral("%a"));
    EXPECT_EQ(target->itemText(1), QStringLiteral("%c"));
    EXPECT_EQ(Control<QComboBox>(dialog, 2181)->count(), 8);
    EXPECT_EQ(Control<QComboBox>(dialog, 2184)->count(), 5);
    EXPECT_EQ(Control<QComboBox>(dialog, 2185)->count(), 3);
    EXPECT_EQ(Control<QComboBox>(dialog, 2185)->itemText(2), QStringLiteral("オペレータでない"));

    dialog.ChooseEvent(1);
    EXPECT_EQ(Control<QComboBox>(dialog, 2180)->currentText(), QStringLiteral("Join"));
    EXPECT_TRUE(Enabled(dialog, 1));
    EXPECT_TRUE(Enabled(dialog, 2182));
    EXPECT_FALSE(Enabled(dialog, 2183));
    Control<QComboBox>(dialog, 2184)->setCurrentIndex(3);
    dialog.ChooseAction(Position(u"Sound"));
    EXPECT_FALSE(Enabled(dialog, 2187));
    EXPECT_TRUE(Enabled(dialog, 2189));
    Control<QComboBox>(dialog, 2188)->setEditText(QStringLiteral("/s/ring.wav"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(rule.eventMask, QStringLiteral("Join"));
    EXPECT_EQ(rule.textMask, QString());
    EXPECT_EQ(rule.ownStatus, 3);
    EXPECT_EQ(rule.action.command, QStringLiteral("Sound"));
    EXPECT_EQ(rule.action.param2, QStringLiteral("/s/ring.wav"));
    EXPECT_EQ(rule.enabled, 0);
}

TEST_F(RuleEditor, ABadProbabilityBeepsAndKeepsTheDialogOpen)
{
    CMacroRule rule;
    rule.eventMask = QStringLiteral("Privmsg");
    const CMacroRule before = rule;
    CMacroItemEditDlg dialog(rule, tree, services);
    dialog.show();
    auto* probability = Control<QLineEdit>(dialog, 2190);
    EXPECT_EQ(probability->text(), QStringLiteral("100"));
    probability->setText(QStringLiteral("250"));
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(rule, before);
    EXPECT_EQ(sound.played, (std::vector<CRecordingSoundService::Played>{{true, QStringLiteral(".Default")}}));

    probability->setText(QStringLiteral("30"));
    Control<QCheckBox>(dialog, 2192)->setChecked(true);
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(rule.action.probability, 30);
    EXPECT_EQ(rule.action.stop, 1);
}

TEST_F(RuleEditor, TheArrowsStepTheProbabilityWithinItsRange)
{
    CMacroRule rule;
    rule.action.probability = 99;
    CMacroItemEditDlg dialog(rule, tree, services);
    const QList<QToolButton*> arrows = Control(dialog, 2191)->findChildren<QToolButton*>();
    ASSERT_EQ(arrows.size(), 2);
    auto* probability = Control<QLineEdit>(dialog, 2190);
    arrows[0]->click();
    arrows[0]->click();
    EXPECT_EQ(probability->text(), QStringLiteral("100"));
    probability->setText(QStringLiteral("0"));
    arrows[1]->click();
    EXPECT_EQ(probability->text(), QStringLiteral("0"));
    arrows[0]->click();
    EXPECT_EQ(dialog.Form().probability, QStringLiteral("1"));
}

TEST_F(RuleEditor, TheInputMethodIsOffInTheNameAndNumberFields)
{
    CMacroRule rule;
    CMacroItemEditDlg dialog(rule, tree, services);
    for (int id : {2180, 2181}) {
        auto* combo = Control<QComboBox>(dialog, id);
        ASSERT_NE(combo->lineEdit(), nullptr);
        EXPECT_FALSE(combo->lineEdit()->testAttribute(Qt::WA_InputMethodEnabled)) << id;
    }
    EXPECT_FALSE(Control(dialog, 2190)->testAttribute(Qt::WA_InputMethodEnabled));
    // The message and the target take any text.
    EXPECT_TRUE(Control(dialog, 2183)->testAttribute(Qt::WA_InputMethodEnabled));
}

class MenuEditor : public EditorServicesFixture
{
protected:
    MenuEditor()
    {
        for (const auto& [caption, depth] : {std::pair{"P", 0}, std::pair{"Q", 1}, std::pair{"R", 2}}) {
            CPopupMenuItem entry;
            entry.caption = QString::fromLatin1(caption);
            entry.depth = depth;
            settings.popupMenu.push_back(entry);
        }
        settings.popupMenuEditorLayout.rectangle = {20, 30, 620, 430};
    }

    CMenuEditDlg* Open()
    {
        auto* dialog = new CMenuEditDlg(settings.popupMenu, settings.popupMenuEditorLayout, services, &modeless);
        dialog->show();
        return dialog;
    }
    QStringList Captions(const CMenuEditDlg& dialog) { return Column(*dialog.List(), 1); }

    CModelessWindows modeless;
};

TEST_F(MenuEditor, RowsColumnsAndThePlaceItWasLeftAt)
{
    QPointer<CMenuEditDlg> dialog = Open();
    EXPECT_TRUE(modeless.IsRegistered(dialog));
    QTreeWidget& list = *dialog->List();
    ASSERT_EQ(list.columnCount(), 5);
    EXPECT_EQ(list.headerItem()->text(4), QStringLiteral("動作の情報"));
    EXPECT_EQ(list.columnWidth(1), 160);
    EXPECT_EQ(RowTexts(list, 1), (QStringList{"1", "Q", "Void", "", ""}));
    EXPECT_EQ(dialog->geometry().width(), 600);
    EXPECT_FALSE(list.testAttribute(Qt::WA_InputMethodEnabled));

    list.setColumnWidth(1, 222);
    dialog->OnCommand(2);
    DeleteClosedWindows();
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(settings.popupMenuEditorLayout.columnWidths, (std::vector<int>{50, 222, 100, 100, 200}));
    EXPECT_EQ(settings.popupMenuEditorLayout.rectangle.right - settings.popupMenuEditorLayout.rectangle.left, 600);
}

TEST_F(MenuEditor, ButtonsFollowTheSelection)
{
    CMenuEditDlg* dialog = Open();
    const auto states = [&] {
        dialog->UpdateDialogControls();
        QString text;
        for (int id = 2071; id <= 2077; ++id)
            text += Enabled(*dialog, id) ? u'1' : u'0';
        return text;
    };
    EXPECT_EQ(states(), QStringLiteral("1000000"));
    dialog->SelectRow(0);
    EXPECT_EQ(states(), QStringLiteral("1111101"));
    dialog->SelectRow(1);
    EXPECT_EQ(states(), QStringLiteral("1111111"));
    dialog->SelectRow(2);
    EXPECT_EQ(states(), QStringLiteral("1111110"));
    dialog->List()->clearSelection();
    EXPECT_EQ(states(), QStringLiteral("1000000"));
    dialog->close();
}

TEST_F(MenuEditor, EditingTheRowsAndOkReplacesTheMenu)
{
    CMenuEditDlg* dialog = Open();
    dialog->SelectRow(0);
    dialog->OnCommand(2071);
    ASSERT_EQ(editedEntries.size(), 1u);
    EXPECT_EQ(editedEntries[0], CPopupMenuItem());
    EXPECT_EQ(Captions(*dialog), (QStringList{"P", "edited", "Q", "R"}));
    EXPECT_EQ(dialog->Rows().Selected(), 1);

    dialog->SelectRow(3);
    dialog->OnCommand(2075);
    EXPECT_EQ(dialog->Rows().At(3).depth, 0);
    dialog->OnCommand(2075);
    EXPECT_EQ(RowTexts(*dialog->List(), 3).front(), QStringLiteral("1"));

    dialog->OnCommand(2073);
    EXPECT_EQ(Captions(*dialog), (QStringList{"P", "edited", "Q", "R", "R"}));
    dialog->OnCommand(2076);
    dialog->OnCommand(2076);
    EXPECT_EQ(Captions(*dialog), (QStringList{"P", "edited", "R", "Q", "R"}));
    EXPECT_EQ(dialog->Rows().Selected(), 2);

    answerOk = false;
    dialog->OnCommand(2072);
    EXPECT_EQ(Captions(*dialog), (QStringList{"P", "edited", "R", "Q", "R"}));
    answerOk = true;
    dialog->OnCommand(2072);
    EXPECT_EQ(Captions(*dialog), (QStringList{"P", "edited", "edited", "Q", "R"}));
    EXPECT_EQ(settings.popupMenu.size(), 3u);

    dialog->OnCommand(2074);
    EXPECT_EQ(Captions(*dialog), (QStringList{"P", "edited", "Q", "R"}));
    dialog->OnCommand(1);
    ASSERT_EQ(settings.popupMenu.size(), 4u);
    EXPECT_EQ(settings.popupMenu[1].caption, QStringLiteral("edited"));
    EXPECT_EQ(settings.popupMenu[3].depth, 1);
}

TEST_F(MenuEditor, ARightClickOnARowChangesItsLevel)
{
    CMenuEditDlg* dialog = Open();
    QTreeWidget* list = dialog->List();
    const QPoint onR = list->visualItemRect(list->topLevelItem(2)).center();
    emit list->customContextMenuRequested(onR);
    EXPECT_EQ(dialog->Rows().Selected(), 2);
    EXPECT_EQ(dialog->Rows().At(2).depth, 0);
    emit list->customContextMenuRequested(onR);
    EXPECT_EQ(RowTexts(*list, 2).front(), QStringLiteral("1"));
    dialog->close();
}

TEST_F(MenuEditor, CancelDiscardsTheRows)
{
    const std::vector<CPopupMenuItem> before = settings.popupMenu;
    CMenuEditDlg* dialog = Open();
    dialog->SelectRow(1);
    dialog->OnCommand(2074);
    Key(dialog, Qt::Key_Escape);
    EXPECT_EQ(settings.popupMenu, before);
}

TEST_F(MenuEditor, TheListsKeysRunTheCommandsThatAreEnabled)
{
    CMenuEditDlg* dialog = Open();
    QTreeWidget* list = dialog->List();
    Key(list, Qt::Key_Space);
    EXPECT_TRUE(editedEntries.empty());
    dialog->SelectRow(0);
    Key(list, Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(Captions(*dialog), (QStringList{"P", "Q", "R"}));
    Key(list, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(Captions(*dialog), (QStringList{"Q", "P", "R"}));
    Key(list, Qt::Key_Space);
    EXPECT_EQ(Captions(*dialog), (QStringList{"Q", "edited", "R"}));
    Key(list, Qt::Key_Delete);
    EXPECT_EQ(Captions(*dialog), (QStringList{"Q", "R"}));
    dialog->close();
}

class MacroWindows : public EditorServicesFixture
{
protected:
    MacroWindows()
    {
        folder = temp.Path(QStringLiteral("macro"));
        QDir().mkpath(folder);
        CMacroRule greeting;
        greeting.eventMask = QStringLiteral("Join");
        greeting.senderMask = QStringLiteral("-%me");
        greeting.ownStatus = 1;
        greeting.senderStatus = 2;
        greeting.action = {QStringLiteral("Send"), QStringLiteral("%c"), QStringLiteral("hi"), 50, 1};
        CMacroRule away;
        away.enabled = 0;
        away.ownStatus = 3;
        away.senderStatus = 1;
        CMacroRule back;
        back.ownStatus = 4;
        sets.WriteMacroFile(File(QStringLiteral("マクロ01")), {greeting, away, back});
        sets.WriteMacroFile(File(QStringLiteral("マクロ02")), {});
        tree.Records().FindServerItem(server)->macroSets = {QStringLiteral("マクロ02")};
    }

    QString File(const QString& name) const { return folder + u'/' + name + QStringLiteral(".cmf"); }
    CMacroEditorWindows Windows()
    {
        return CMacroEditorWindows({settings, tree, sets, folder, &modeless, services}, nullptr);
    }

    TempFolder temp;
    QString folder;
    CMacroSets sets;
    CModelessWindows modeless;
};

TEST_F(MacroWindows, TheChooserShowsTheSetsAndTheServersMarks)
{
    CMacroEditorWindows windows = Windows();
    auto* chooser = qobject_cast<CMacroSelectDlg*>(windows.ShowMacroWindow());
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(windows.ShowMacroWindow(), chooser);
    QTreeWidget& list = *chooser->List();
    ASSERT_EQ(list.columnCount(), 3);
    EXPECT_EQ(list.headerItem()->text(0), QStringLiteral("マクロ名"));
    EXPECT_EQ(list.headerItem()->text(2), QStringLiteral("other"));
    EXPECT_EQ(list.columnWidth(0), 120);
    EXPECT_EQ(list.columnWidth(1), 100);
    EXPECT_EQ(RowTexts(list, 0), (QStringList{"マクロ01", "", ""}));
    EXPECT_EQ(RowTexts(list, 1), (QStringList{"マクロ02", QStringLiteral("○"), ""}));

    chooser->UpdateDialogControls();
    EXPECT_FALSE(Enabled(*chooser, 2122));
    EXPECT_TRUE(Enabled(*chooser, 2121));
    EXPECT_TRUE(Enabled(*chooser, 2127));

    chooser->OnCommand(2121);
    EXPECT_EQ(Column(list, 0), (QStringList{"マクロ01", "マクロ02", "マクロ03"}));
    EXPECT_EQ(chooser->Chooser().Selected(), 2);
    EXPECT_TRUE(QFile::exists(File(QStringLiteral("マクロ03"))));
    chooser->UpdateDialogControls();
    for (int id : {2122, 2123, 2124, 2125})
        EXPECT_TRUE(Enabled(*chooser, id)) << id;

    chooser->ToggleCell(2, 0);
    chooser->ToggleCell(1, 0);
    EXPECT_EQ(RowTexts(list, 2), (QStringList{"マクロ03", QStringLiteral("○"), ""}));
    EXPECT_EQ(RowTexts(list, 1), (QStringList{"マクロ02", "", ""}));
    EXPECT_EQ(tree.Records().FindServerItem(server)->macroSets, std::set<QString>{"マクロ02"});
    chooser->OnCommand(2127);
    EXPECT_EQ(tree.Records().FindServerItem(server)->macroSets, std::set<QString>{"マクロ03"});
    EXPECT_EQ(sound.played, (std::vector<CRecordingSoundService::Played>{{true, QStringLiteral("SystemAsterisk")}}));
    EXPECT_TRUE(chooser->isVisible());
    chooser->close();
}

TEST_F(MacroWindows, TheChoosersListTakesRightClicksAndKeys)
{
    CMacroEditorWindows windows = Windows();
    auto* chooser = qobject_cast<CMacroSelectDlg*>(windows.ShowMacroWindow());
    QTreeWidget* list = chooser->List();
    const QRect row = list->visualItemRect(list->topLevelItem(0));
    const int otherColumn = list->header()->sectionViewportPosition(2) + 5;
    emit list->customContextMenuRequested(QPoint(otherColumn, row.center().y()));
    EXPECT_EQ(RowTexts(*list, 0), (QStringList{"マクロ01", "", QStringLiteral("○")}));
    // The name column holds no mark.
    emit list->customContextMenuRequested(QPoint(5, row.center().y()));
    EXPECT_EQ(RowTexts(*list, 0), (QStringList{"マクロ01", "", QStringLiteral("○")}));

    Key(list, Qt::Key_Delete);
    EXPECT_TRUE(questions.isEmpty());
    chooser->SelectRow(1);
    Key(list, Qt::Key_Space);
    ASSERT_NE(windows.MacroEditor(), nullptr);
    EXPECT_EQ(windows.MacroEditor()->Path(), File(QStringLiteral("マクロ02")));
    windows.MacroEditor()->OnCommand(2);
    answerYes = false;
    Key(list, Qt::Key_Delete);
    EXPECT_EQ(questions.size(), 1);
    chooser->close();
}

TEST_F(MacroWindows, DeleteAsksAndCloseApplies)
{
    CMacroEditorWindows windows = Windows();
    QPointer<CMacroSelectDlg> chooser = qobject_cast<CMacroSelectDlg*>(windows.ShowMacroWindow());
    chooser->SelectRow(1);
    answerYes = false;
    chooser->OnCommand(2125);
    EXPECT_EQ(questions, QStringList{"ファイルを削除します。よろしいですか？"});
    EXPECT_TRUE(QFile::exists(File(QStringLiteral("マクロ02"))));
    answerYes = true;
    chooser->OnCommand(2125);
    EXPECT_FALSE(QFile::exists(File(QStringLiteral("マクロ02"))));
    EXPECT_EQ(Column(*chooser->List(), 0), QStringList{"マクロ01"});
    EXPECT_EQ(tree.Records().FindServerItem(server)->macroSets, std::set<QString>{"マクロ02"});

    chooser->move(40, 50);
    Key(chooser, Qt::Key_Escape);
    DeleteClosedWindows();
    EXPECT_TRUE(chooser.isNull());
    EXPECT_EQ(windows.MacroSelector(), nullptr);
    EXPECT_TRUE(tree.Records().FindServerItem(server)->macroSets.empty());
    EXPECT_FALSE(settings.macroSelectorLayout.rectangle.IsEmpty());
}

TEST_F(MacroWindows, RenameInPlaceIgnoresACaseOnlyChange)
{
    CMacroEditorWindows windows = Windows();
    auto* chooser = qobject_cast<CMacroSelectDlg*>(windows.ShowMacroWindow());
    sets.WriteMacroFile(File(QStringLiteral("abc")), {});
    chooser->close();
    DeleteClosedWindows();
    chooser = qobject_cast<CMacroSelectDlg*>(windows.ShowMacroWindow());
    ASSERT_EQ(Column(*chooser->List(), 0), (QStringList{"abc", "マクロ01", "マクロ02"}));
    chooser->FinishRename(0, QStringLiteral("ABC"));
    EXPECT_EQ(Column(*chooser->List(), 0).front(), QStringLiteral("abc"));
    EXPECT_TRUE(QFile::exists(File(QStringLiteral("abc"))));
    EXPECT_FALSE(QFile::exists(File(QStringLiteral("ABC"))));
    EXPECT_NE(sets.Find(QStringLiteral("abc")), nullptr);
    EXPECT_EQ(sets.Find(QStringLiteral("ABC")), nullptr);

    chooser->FinishRename(0, QStringLiteral("../abc"));
    EXPECT_EQ(Column(*chooser->List(), 0).front(), QStringLiteral("abc"));
    chooser->FinishRename(0, QStringLiteral("greeting"));
    EXPECT_EQ(Column(*chooser->List(), 0).front(), QStringLiteral("greeting"));
    EXPECT_TRUE(QFile::exists(File(QStringLiteral("greeting"))));

    // The label edited in place, ended with Enter.
    chooser->SelectRow(1);
    chooser->OnCommand(2124);
    auto* edit = chooser->List()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    edit->setText(QStringLiteral("farewell"));
    Key(edit, Qt::Key_Return);
    // The delegate commits the edit from a queued call.
    QApplication::processEvents();
    EXPECT_EQ(Column(*chooser->List(), 0), (QStringList{"greeting", "farewell", "マクロ02"}));
    EXPECT_TRUE(QFile::exists(File(QStringLiteral("farewell"))));
    EXPECT_NE(sets.Find(QStringLiteral("farewell")), nullptr);
    EXPECT_FALSE(chooser->List()->topLevelItem(1)->flags() & Qt::ItemIsEditable);
    chooser->close();
}

TEST_F(MacroWindows, TheEditorShowsTheRulesAndOkWritesThem)
{
    CMacroEditorWindows windows = Windows();
    auto* chooser = qobject_cast<CMacroSelectDlg*>(windows.ShowMacroWindow());
    chooser->SelectRow(0);
    chooser->OnCommand(2122);
    QPointer<CMacroEditDlg> editor = windows.MacroEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(windows.ShowMacroWindow(), editor.data());
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("マクロの編集 - マクロ01"));
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(modeless.IsRegistered(editor));

    QTreeWidget& list = *editor->List();
    ASSERT_EQ(list.columnCount(), 11);
    EXPECT_EQ(list.headerItem()->text(10), QStringLiteral("中断"));
    EXPECT_EQ(RowTexts(list, 0),
              (QStringList{"Join", "-%me", "", "", "+o", "-o", "Send", "%c", "hi", "50%", QStringLiteral("○")}));
    EXPECT_EQ(RowTexts(list, 1).mid(4, 2), (QStringList{"+a", "+o"}));
    EXPECT_EQ(RowTexts(list, 2).mid(4, 2), (QStringList{"-a", ""}));
    EXPECT_EQ(RowTexts(list, 1)[9], QStringLiteral("100%"));
    EXPECT_EQ(RowTexts(list, 1)[10], QString());
    EXPECT_EQ(list.topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(list.topLevelItem(1)->checkState(0), Qt::Unchecked);

    list.topLevelItem(1)->setCheckState(0, Qt::Checked);
    list.topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    editor->SelectRow(2);
    editor->OnCommand(2151);
    ASSERT_EQ(editedRules.size(), 1u);
    EXPECT_EQ(editedRules[0], CMacroRule());
    EXPECT_EQ(Column(list, 0), (QStringList{"Join", "", "", "Nick"}));
    editor->OnCommand(2155);
    EXPECT_EQ(Column(list, 0), (QStringList{"Join", "", "Nick", ""}));

    editor->OnCommand(1);
    DeleteClosedWindows();
    EXPECT_TRUE(editor.isNull());
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_EQ(windows.ShowMacroWindow(), chooser);
    CMacroRuleList written;
    ASSERT_TRUE(ReadMacroFile(File(QStringLiteral("マクロ01")), written));
    ASSERT_EQ(written.size(), 4u);
    EXPECT_EQ(written[0].enabled, 0);
    EXPECT_EQ(written[1].enabled, 1);
    EXPECT_EQ(written[2].eventMask, QStringLiteral("Nick"));
    EXPECT_EQ(*sets.Find(QStringLiteral("マクロ01")), written);
    EXPECT_EQ(settings.macroEditorLayout.columnWidths.size(), 11u);
    chooser->close();
}

TEST_F(MacroWindows, CancelOfTheEditorLeavesTheFile)
{
    const QByteArray before = temp.ReadBytes(QStringLiteral("macro/マクロ01.cmf"));
    CMacroEditorWindows windows = Windows();
    auto* chooser = qobject_cast<CMacroSelectDlg*>(windows.ShowMacroWindow());
    chooser->SelectRow(0);
    chooser->OnCommand(2122);
    CMacroEditDlg* editor = windows.MacroEditor();
    editor->SelectRow(0);
    editor->OnCommand(2154);
    EXPECT_EQ(editor->List()->topLevelItemCount(), 2);
    editor->OnCommand(2);
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_EQ(temp.ReadBytes(QStringLiteral("macro/マクロ01.cmf")), before);
    EXPECT_EQ(sets.Find(QStringLiteral("マクロ01"))->size(), 3u);
    chooser->close();
}

TEST_F(MacroWindows, AFileThatCannotBeWrittenKeepsTheEditorOpen)
{
    CMacroEditorWindows windows = Windows();
    auto* chooser = qobject_cast<CMacroSelectDlg*>(windows.ShowMacroWindow());
    chooser->SelectRow(0);
    chooser->OnCommand(2122);
    CMacroEditDlg* editor = windows.MacroEditor();
    editor->SelectRow(0);
    editor->OnCommand(2154);
    ASSERT_TRUE(QDir(folder).removeRecursively());
    editor->OnCommand(1);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_EQ(sound.played, (std::vector<CRecordingSoundService::Played>{{true, QStringLiteral(".Default")}}));
    // The set in memory has the rows already; Cancel still closes.
    EXPECT_EQ(sets.Find(QStringLiteral("マクロ01"))->size(), 2u);
    editor->OnCommand(2);
    EXPECT_TRUE(chooser->isVisible());
    chooser->close();
}

TEST_F(MacroWindows, OnePopupMenuEditor)
{
    CMacroEditorWindows windows = Windows();
    QPointer<CMenuEditDlg> editor = windows.ShowPopupMenuEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(windows.ShowPopupMenuEditor(), editor.data());
    EXPECT_EQ(windows.PopupMenuEditor(), editor.data());
    editor->OnCommand(2);
    DeleteClosedWindows();
    EXPECT_TRUE(editor.isNull());
    EXPECT_EQ(windows.PopupMenuEditor(), nullptr);
    EXPECT_NE(windows.ShowPopupMenuEditor(), nullptr);
    windows.PopupMenuEditor()->close();
}

} // namespace
