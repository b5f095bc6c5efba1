#pragma once

#include "core/records/channel_item.h"
#include "platform/item_id.h"

#include <QString>
#include <QStringList>

#include <optional>

// The dialogs that the frame's commands open. They live above the frame in the layering; the program
// hands the frame one implementation, tests a recording one.
enum class FrameDialog
{
    Message,           // the one-line message dialog (topic, invite, part, quit, away, kick message)
    Nickname,          // the nickname dialog with its away box
    PublicChannelList, // a server's public channel list (modeless)
    ServerSheet,       // the server item property sheet
    ChannelDialog,     // new channels, or a channel's settings
    ChannelModes,      // the channel mode dialog
    MaskList,          // a channel's ban, exception, invitation or reop list (modeless)
    Group,             // a user group's dialog (modeless)
    Multiline,         // the multi-line text editor
    OpenFile,          // the file to send
    SettingsSheet,     // the general settings sheet
    PopupMenuEditor,   // (modeless)
    MacroSelector,     // (modeless)
    About,
};

// The kinds of the message dialog.
enum class MessageKind
{
    Topic = 0,
    Invite = 1,
    Part = 2,
    Quit = 3,
    Away = 4,
    Kick = 5,
};

// The nickname dialog's answer.
struct CNicknameAnswer
{
    QString nick;
    bool away = false;
};

// Every modal call returns nothing (or false) when the user cancels. UI thread only.
class IFrameDialogs
{
public:
    virtual ~IFrameDialogs() = default;

    // Whether the dialog is there at all; a command whose dialog is not there is disabled.
    virtual bool Has(FrameDialog dialog) const = 0;
    // Whether a modeless dialog is open: the public list of server `item`, the mask list `kind` (0 b,
    // 1 e, 2 I, 3 R) of channel `item`, group `kind` (0-5), the popup-menu editor, the macro selector.
    virtual bool IsOpen(FrameDialog dialog, ItemId item, int kind) const = 0;

    // Modal, with the text to start from.
    virtual std::optional<QString> AskMessage(MessageKind kind, ItemId item, const QString& initial) = 0;
    virtual std::optional<CNicknameAnswer> AskNickname(ItemId server) = 0;
    // The server item sheet for a new server (server 0) or an existing one. True when OK applied it all:
    // the record written, a new server added (an existing disconnected one relabelled), the channel
    // page's list applied to the server's items and items.ini written.
    virtual bool EditServerItem(ItemId server) = 0;
    // The channel dialog over a record of the server: with names (new channels) it returns the names
    // entered, in order; without, it edits the channel's record.
    virtual bool EditChannelItem(ItemId server, ItemId channel, CChannelItem& record, QStringList* names) = 0;
    // The mode changes chosen, one per line.
    virtual std::optional<QString> AskChannelModes(ItemId channel, const QString& modes) = 0;
    // The edited text, to be sent line by line.
    virtual std::optional<QString> EditMultiline(ItemId item, const QString& text) = 0;
    // An existing file's path.
    virtual std::optional<QString> AskFileToSend() = 0;
    // True on OK, after the sheet wrote the settings into its copies' originals.
    virtual bool RunSettingsSheet() = 0;
    virtual void ShowAbout() = 0;

    // Modeless: found or made, then brought to the top.
    virtual void ShowPublicChannelList(ItemId server) = 0;
    virtual void ShowMaskList(ItemId channel, int kind) = 0;
    // Group 0-5 with its target item; masks, "\r\n" after each, to add (may be empty).
    virtual void ShowGroup(int group, ItemId target, const QString& masks) = 0;
    virtual void ShowPopupMenuEditor() = 0;
    virtual void ShowMacroSelector() = 0;
};

// No dialog at all: every command that needs one is disabled.
class CNoFrameDialogs final : public IFrameDialogs
{
public:
    bool Has(FrameDialog) const override { return false; }
    bool IsOpen(FrameDialog, ItemId, int) const override { return false; }
    std::optional<QString> AskMessage(MessageKind, ItemId, const QString&) override { return std::nullopt; }
    std::optional<CNicknameAnswer> AskNickname(ItemId) override { return std::nullopt; }
    bool EditServerItem(ItemId) override { return false; }
    bool EditChannelItem(ItemId, ItemId, CChannelItem&, QStringList*) override { return false; }
    std::optional<QString> AskChannelModes(ItemId, const QString&) override { return std::nullopt; }
    std::optional<QString> EditMultiline(ItemId, const QString&) override { return std::nullopt; }
    std::optional<QString> AskFileToSend() override { return std::nullopt; }
    bool RunSettingsSheet() override { return false; }
    void ShowAbout() override {}
    void ShowPublicChannelList(ItemId) override {}
    void ShowMaskList(ItemId, int) override {}
    void ShowGroup(int, ItemId, const QString&) override {}
    void ShowPopupMenuEditor() override {}
    void ShowMacroSelector() override {}
};
