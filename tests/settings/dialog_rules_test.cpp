#include "app/util/ddx_error.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/settings.h"
#include "settings/dialogs/channel_fields.h"
#include "settings/dialogs/channel_mode_edit.h"
#include "settings/dialogs/dialog_fields.h"
#include "settings/dialogs/message_dlg.h"
#include "settings/dialogs/mode_dlg.h"
#include "settings/dialogs/modeless_dialog_rules.h"
#include "settings/dialogs/nickname_dlg.h"
#include "settings/dialogs/nickname_list.h"
#include "settings/dialogs/row_list_keys.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

namespace {

struct RowListKeyCase
{
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* step; // "" when the key is not a row key
};

TEST(RowListKeys, DeleteAndAltArrowsRunTheirSteps)
{
    const RowListKeyCase cases[] = {
        {Qt::Key_Delete, Qt::NoModifier, "remove"},
        {Qt::Key_Delete, Qt::AltModifier, "remove"},
        {Qt::Key_Up, Qt::AltModifier, "up"},
        {Qt::Key_Down, Qt::AltModifier, "down"},
        {Qt::Key_Down, Qt::AltModifier | Qt::ShiftModifier, "down"},
        {Qt::Key_Up, Qt::NoModifier, ""},
        {Qt::Key_Down, Qt::ControlModifier, ""},
        {Qt::Key_Space, Qt::AltModifier, ""},
        {Qt::Key_Backspace, Qt::NoModifier, ""},
    };
    for (const RowListKeyCase& c : cases) {
        std::string ran;
        const CRowListSteps steps{[&] { ran += "remove"; }, [&] { ran += "up"; }, [&] { ran += "down"; }};
        const QKeyEvent key(QEvent::KeyPress, c.key, c.modifiers);
        EXPECT_EQ(RunRowListKey(key, steps), *c.step != '\0') << c.key << " " << c.modifiers.toInt();
        EXPECT_EQ(ran, c.step) << c.key << " " << c.modifiers.toInt();
    }
    const QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    EXPECT_TRUE(RunRowListKey(del, CRowListSteps{})) << "a row key without its step is still taken";
}

struct TextRuleCase
{
    const char* text;
    bool nickname;
    bool channel;
    bool key;
};

TEST(DialogFieldRules, NicknameChannelAndKeyCharacters)
{
    const TextRuleCase cases[] = {
        {"kaito", true, false, true},
        {"[away]`_|", true, false, true},
        {"a-1", true, false, true},
        {"-dash", false, false, true},
        {"9lives", false, false, true},
        {"na me", false, false, false},
        {"#chan", false, true, true},
        {"+plus", false, true, true},
        {"!safe", false, true, true},
        {"&local", false, true, true},
        {"#", false, false, true},
        {"chan", true, false, true},
        {"#a,b", false, false, true},
        {"#a b", false, false, false},
        {"#a\x07", false, false, true},
        {"#日本語", false, true, true},
        {"k\tey", false, false, false},
        {"k\x0b", false, false, false},
        {"k\x06", false, false, false},
    };
    for (const TextRuleCase& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(IsNicknameText(text), c.nickname) << c.text;
        EXPECT_EQ(IsChannelNameText(text), c.channel) << c.text;
        EXPECT_EQ(IsChannelKeyText(text), c.key) << c.text;
    }
    EXPECT_TRUE(IsChannelKeyText(QString()));
}

TEST(DialogFieldRules, RequiredFieldsReportEmptyBeforeCharacters)
{
    EXPECT_EQ(CheckRequiredField(7, QString(), IsNicknameText), (CFieldFault{7, kDdxRequired, {}}));
    EXPECT_EQ(CheckRequiredField(7, "1abc", IsNicknameText), (CFieldFault{7, kDdxBadCharacters, {}}));
    EXPECT_FALSE(CheckRequiredField(7, "abc", IsNicknameText));
    EXPECT_EQ(CaptionVariant("a,b,c", 1), "b");
    EXPECT_TRUE(CaptionVariant("a,b", 2).isEmpty());
}

struct ModeCase
{
    const char* text;
    bool hasChannel;
    const char* uncheck; // letters turned off
    const char* check;   // letters turned on
    const char* limit;   // null: unchanged
    const char* key;     // null: unchanged
    const char* result;
};

TEST(ChannelModeEdit, ChangesBecomeModeLines)
{
    const ModeCase cases[] = {
        {"+ntlk 10 key", true, "t", "", "20", nullptr, "-t+l 20"},
        {"+ntlk 10 old", true, "", "", nullptr, "new", "-k old\n+k new"},
        {"+sn", false, "", "", nullptr, nullptr, "+sn"},
        {"+sn", true, "", "", nullptr, nullptr, ""},
        {"+nt", true, "nt", "", nullptr, nullptr, "-tn"},
        {"+nt", true, "n", "mi", nullptr, nullptr, "-n+mi"},
        {"+k secret", true, "k", "", nullptr, nullptr, "-k secret"},
        {"+n", true, "", "lk", "5", "pw", "+lk 5 pw"},
        {"+n-t", true, "", "t", nullptr, nullptr, "+t"},
        {"+xyzn", true, "n", "", nullptr, nullptr, "-n"},
        {"+mk old", true, "m", "", nullptr, "new", "-mk old\n+k new"},
    };
    for (const ModeCase& c : cases) {
        CChannelModeEdit edit(QString::fromUtf8(c.text), c.hasChannel);
        for (const char* l = c.uncheck; *l; ++l)
            edit.SetOn(CChannelModeEdit::IndexOf(QChar(*l)), false);
        for (const char* l = c.check; *l; ++l)
            edit.SetOn(CChannelModeEdit::IndexOf(QChar(*l)), true);
        if (c.limit)
            edit.SetLimitText(c.limit);
        if (c.key)
            edit.SetKey(c.key);
        ASSERT_FALSE(edit.Check(1140, 1142)) << c.text;
        EXPECT_EQ(edit.Result(), QString::fromUtf8(c.result)) << c.text;
    }
}

TEST(ChannelModeEdit, ReadsLettersLimitAndKey)
{
    const CChannelModeEdit edit("+ntlk 10 key", true);
    for (QChar letter : QStringLiteral("ntlk"))
        EXPECT_TRUE(edit.IsOn(CChannelModeEdit::IndexOf(letter))) << letter.toLatin1();
    EXPECT_FALSE(edit.IsOn(CChannelModeEdit::IndexOf(u'p')));
    EXPECT_EQ(edit.LimitText(), "10");
    EXPECT_EQ(edit.Key(), "key");
    EXPECT_TRUE(edit.WasOn(CChannelModeEdit::kKey));
    EXPECT_FALSE(CChannelModeEdit("+ntlk 10 key", false).WasOn(CChannelModeEdit::kKey));
}

TEST(ChannelModeEdit, PrivateAndSecretExcludeEachOther)
{
    CChannelModeEdit edit("+p", true);
    edit.SetOn(1, true);
    EXPECT_FALSE(edit.IsOn(0));
    EXPECT_TRUE(edit.IsOn(1));
    edit.SetOn(0, true);
    EXPECT_TRUE(edit.IsOn(0));
    EXPECT_FALSE(edit.IsOn(1));
    EXPECT_EQ(edit.Result(), "");
}

TEST(ChannelModeEdit, RefusesABadLimitAndKey)
{
    CChannelModeEdit edit("+n", true);
    edit.SetLimitText("2147483648");
    EXPECT_EQ(edit.Check(1140, 1142), (CFieldFault{1140, kDdxOutOfRange, {}, 0, 2147483647}));
    edit.SetLimitText("-1");
    EXPECT_EQ(edit.Check(1140, 1142), (CFieldFault{1140, kDdxOutOfRange, {}, 0, 2147483647}));
    edit.SetLimitText("2147483647");
    EXPECT_FALSE(edit.Check(1140, 1142));
    edit.SetOn(CChannelModeEdit::kKey, true);
    EXPECT_EQ(edit.Check(1140, 1142), (CFieldFault{1142, kDdxRequired, {}}));
    edit.SetKey("two words");
    EXPECT_EQ(edit.Check(1140, 1142), (CFieldFault{1142, kDdxBadCharacters, {}}));
}

TEST(NicknameList, PlusMeansAwayAndListEditsAreSaved)
{
    CNicknameList list({"+kaito", "+", "plain"});
    ASSERT_EQ(list.Rows().size(), 3u);
    EXPECT_EQ(list.Rows()[0], (CNicknameList::Row{"kaito", true}));
    EXPECT_EQ(list.Rows()[1], (CNicknameList::Row{"", false}));
    EXPECT_EQ(list.Rows()[2], (CNicknameList::Row{"plain", false}));

    EXPECT_FALSE(list.CanAdd("KAITO"));
    EXPECT_FALSE(list.CanAdd(""));
    EXPECT_TRUE(list.CanAdd("other"));
    EXPECT_FALSE(list.CanDelete());

    list.Select(2);
    EXPECT_TRUE(list.CanMoveUp());
    EXPECT_FALSE(list.CanMoveDown());
    list.MoveSelectedUp();
    EXPECT_EQ(list.Selected(), 1);
    list.Add("away", true);
    EXPECT_EQ(list.Selected(), 3);
    list.Select(0);
    EXPECT_FALSE(list.CanMoveUp());
    list.DeleteSelected();
    EXPECT_EQ(list.Selected(), -1);
    EXPECT_EQ(list.SavedList(), QStringList({"plain", "", "+away"}));
}

class DialogTreeRules : public ::testing::Test
{
protected:
    ItemId AddServer(const QString& name, int kind = kKindServerDisconnected)
    {
        CServerItem record;
        record.name = name;
        return tree.AddItem(kTreeRoot, name, kind, &record);
    }
    ItemId AddChild(ItemId server, const QString& name, int kind)
    {
        CChannelItem record;
        record.name = name;
        return tree.AddItem(server, name, kind, &record);
    }

    CSettings settings;
    CServerTree tree{settings};
};

TEST_F(DialogTreeRules, ChannelFieldsCheckNameKeyAndNamesInUse)
{
    const ItemId server = AddServer("net");
    const ItemId channel = AddChild(server, "#Used", kKindChannelNotJoined);
    const CChannelItem* record = tree.Records().FindChannelItem(channel);

    EXPECT_EQ(CheckChannelFields("", "", tree, server, nullptr), (CFieldFault{1101, kDdxRequired, {}}));
    EXPECT_EQ(CheckChannelFields("chan", "", tree, server, nullptr), (CFieldFault{1101, kDdxBadCharacters, {}}));
    EXPECT_EQ(CheckChannelFields("#a", "a b", tree, server, nullptr), (CFieldFault{1103, kDdxBadCharacters, {}}));
    EXPECT_EQ(CheckChannelFields("#used", "", tree, server, nullptr), (CFieldFault{1101, kDdxNameInUse, "#Used"}));
    EXPECT_FALSE(CheckChannelFields("#used", "", tree, server, record));
    EXPECT_FALSE(CheckChannelFields("#used", "", tree, kNoItem, nullptr));
    const CDdxErrorText text = MakeDdxErrorText(kDdxNameInUse, QStringLiteral("#Used"));
    EXPECT_EQ(text.message, QString::fromUtf8("同名扱いとなるアイテム 「#Used」 が既に存在します"));
}

TEST_F(DialogTreeRules, ImportedLinesAreCheckedOneByOne)
{
    const ItemId server = AddServer("net");
    AddChild(server, "#old", kKindChannelNotJoined);
    const auto names = ParseImportedChannels("#a\r\n\r\n#b\n#c\n", tree, server);
    ASSERT_TRUE(std::holds_alternative<QStringList>(names));
    EXPECT_EQ(std::get<QStringList>(names), QStringList({"#a", "#b", "#c"}));

    const auto bad = ParseImportedChannels("#a\nno\n#b", tree, server);
    ASSERT_TRUE(std::holds_alternative<CImportFault>(bad));
    EXPECT_EQ(std::get<CImportFault>(bad).start, 3);
    EXPECT_EQ(std::get<CImportFault>(bad).length, 2);
    EXPECT_EQ(std::get<CImportFault>(bad).stringId, kDdxBadCharacters);

    const auto used = ParseImportedChannels("#a\n#OLD\n", tree, server);
    ASSERT_TRUE(std::holds_alternative<CImportFault>(used));
    EXPECT_EQ(std::get<CImportFault>(used).stringId, kDdxNameInUse);
    EXPECT_EQ(std::get<CImportFault>(used).argument, "#old");

    const auto empty = ParseImportedChannels("\n\n", tree, server);
    EXPECT_EQ(std::get<QStringList>(empty), QStringList({QString()}));
}

TEST_F(DialogTreeRules, CaptionsNameTheChannelAndServer)
{
    const ItemId server = AddServer("net");
    const ItemId channel = AddChild(server, "#c", kKindChannelJoined);
    EXPECT_EQ(MessageDialogCaption(tree, channel, MessageKind::Topic), QString::fromUtf8("#cの表題 - net"));
    EXPECT_EQ(MessageDialogCaption(tree, channel, MessageKind::Kick), QString::fromUtf8("キックメッセージ - #c"));
    EXPECT_EQ(MessageDialogCaption(tree, server, MessageKind::Quit), QString::fromUtf8("切断メッセージ - net"));
    // A piece that wants two names shows nothing for the missing one.
    EXPECT_EQ(MessageDialogCaption(tree, server, MessageKind::Topic), QString::fromUtf8("netの表題 - "));
    EXPECT_EQ(ModeDialogCaption(tree, channel), QString::fromUtf8("#cの属性 - net"));
    EXPECT_EQ(ModeDialogCaption(tree, kNoItem), QString::fromUtf8("属性の設定"));
    EXPECT_EQ(NicknameDialogCaption(tree, server), QString::fromUtf8("ニックネームの変更 - net"));
}

TEST_F(DialogTreeRules, ModelessRulesFollowTheServerKind)
{
    const ItemId server = AddServer("net", kKindServerRegistered);
    const ItemId channel = AddChild(server, "#c", kKindChannelJoined);
    EXPECT_TRUE(ServerRegisteredRule(tree, server));
    EXPECT_TRUE(ServerPresentRule(tree, server));
    EXPECT_FALSE(ServerRegisteredRule(tree, channel));
    EXPECT_FALSE(ServerPresentRule(tree, channel));
    tree.SetItemKind(server, kKindServerConnecting);
    EXPECT_FALSE(ServerRegisteredRule(tree, server));
    EXPECT_TRUE(ServerPresentRule(tree, server));
    tree.DeleteItem(server);
    EXPECT_FALSE(ServerPresentRule(tree, server));
    EXPECT_FALSE(ServerRegisteredRule(tree, kNoItem));
}

} // namespace
