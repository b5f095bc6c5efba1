#pragma once

#include "app/commands/frame_command_services.h"
#include "app/commands/frame_dialogs.h"
#include "app/frame/frame_services.h"
#include "view/log_view/beeper.h"
#include "view/log_view/url_opener.h"
#include "support/user_answer_fakes.h"

#include <QStringList>
#include <QUrl>

#include <optional>
#include <set>
#include <vector>

// Stand-ins for what the frame's commands ask of the user and the desktop.

struct RecordingUrlOpener final : IUrlOpener
{
    bool OpenUrl(const QUrl& url, bool newWindow) override
    {
        opened.push_back({url, newWindow});
        return true;
    }
    struct Opened
    {
        QUrl url;
        bool newWindow;
    };
    std::vector<Opened> opened;
};

// Dialogs that answer with what the test set and record what they were opened with. A dialog whose
// answer is unset is cancelled.
struct RecordingDialogs final : IFrameDialogs
{
    bool Has(FrameDialog dialog) const override { return missing.count(dialog) == 0; }
    bool IsOpen(FrameDialog, ItemId, int) const override { return false; }
    std::optional<QString> AskMessage(MessageKind kind, ItemId, const QString& initial) override
    {
        asked.append(QStringLiteral("message %1 %2").arg(int(kind)).arg(initial));
        return message;
    }
    std::optional<CNicknameAnswer> AskNickname(ItemId) override { return nickname; }
    bool EditServerItem(ItemId item) override
    {
        edited.append(item);
        return serverSheetOk;
    }
    bool EditChannelItem(ItemId, ItemId, CChannelItem& record, QStringList* names) override
    {
        if (!channel)
            return false;
        record = *channel;
        if (names)
            *names = channelNames;
        return true;
    }
    std::optional<QString> AskChannelModes(ItemId, const QString&) override { return modes; }
    std::optional<QString> EditMultiline(ItemId, const QString& text) override
    {
        multilineOpened.append(text);
        return multiline;
    }
    std::optional<QString> AskFileToSend() override { return file; }
    bool RunSettingsSheet() override { return settingsOk; }
    void ShowAbout() override { shown.append(QStringLiteral("about")); }
    void ShowPublicChannelList(ItemId) override { shown.append(QStringLiteral("public list")); }
    void ShowMaskList(ItemId, int kind) override { shown.append(QStringLiteral("mask list %1").arg(kind)); }
    void ShowGroup(int group, ItemId target, const QString& masks) override
    {
        shown.append(QStringLiteral("group %1 %2 %3").arg(group).arg(target).arg(masks));
    }
    void ShowPopupMenuEditor() override { shown.append(QStringLiteral("popup-menu editor")); }
    void ShowMacroSelector() override { shown.append(QStringLiteral("macro selector")); }

    std::set<FrameDialog> missing;
    std::optional<QString> message;
    std::optional<CNicknameAnswer> nickname;
    bool serverSheetOk = false;
    std::optional<CChannelItem> channel;
    QStringList channelNames;
    std::optional<QString> modes;
    std::optional<QString> multiline;
    std::optional<QString> file;
    bool settingsOk = false;
    QStringList asked;
    QList<ItemId> edited;
    QStringList multilineOpened;
    QStringList shown;
};

// A window without widgets: the selected nicks are the test's.
struct NicksWindow final : IFrameCommandWindow
{
    QWidget* Owner() override { return nullptr; }
    QStringList SelectedNicks() override { return nicks; }
    void UpdateCaption() override { ++captions; }
    QLineEdit* TargetEdit() override { return nullptr; }
    QLineEdit* InputEdit() override { return nullptr; }
    bool FocusInFindBar() override { return false; }
    CIrcView* MainLog() override { return nullptr; }
    CIrcView* EventLog() override { return nullptr; }
    CIrcView* FocusedLog() override { return nullptr; }
    void DropMainLog(ItemId) override {}
    void DropShownEventLog() override {}
    void ApplyTheme(const CTheme&) override {}
    void RebuildKeys() override {}
    bool BarsLocked() override { return false; }
    void LockBars(bool) override {}

    QStringList nicks;
    int captions = 0;
};
