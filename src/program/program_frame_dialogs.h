#pragma once

#include "app/commands/frame_dialogs.h"
#include "app/frame/frame_services.h"
#include "core/groups/group_masks.h"
#include "settings/theme/theme_pickers.h"

#include <QPointer>
#include <QRect>

#include <array>
#include <memory>

class CEngine;
class CGroupDialogs;
class CGroupDlg;
class CMacroEditorWindows;
class CMacroEngine;
class CMainFrame;
class CPluginHost;
class CProgramDialogs;
class IBeeper;
class ISoundService;
class IUrlOpener;
class QWidget;
struct CProfilePaths;
struct CSettings;
struct CTheme;

// What the frame's dialogs work with. Everything named must outlive the dialogs.
struct CProgramFrameDialogServices
{
    CEngine& engine;
    CSettings& settings;
    const CProfilePaths& paths;
    CTheme& theme;            // the running theme that the settings sheet's theme pages edit
    CProgramDialogs& dialogs; // the modeless windows, the field-error presenter, the reply dialogs
    CMacroEngine& macros;
    ISoundService& sounds;
    IBeeper& beeper;
    IUrlOpener& urlOpener;
    CMainFrame& frame;
    CPluginHost* plugins = nullptr;       // null: the plugin page lists none
    IFrameQuestions* questions = nullptr; // null: message boxes
    QString serverListFile;               // servers.txt, the hosts the server sheet offers
};

// The dialogs of the frame's commands. The frame is built with it before it can be attached, so
// until Attach (and after Detach) no dialog is there and every command that needs one is disabled.
// Modal dialogs run their own loop (a menu command, never a received line); modeless ones are found
// or made, then raised. UI thread only.
class CProgramFrameDialogs final : public IFrameDialogs
{
public:
    CProgramFrameDialogs();
    ~CProgramFrameDialogs() override;
    CProgramFrameDialogs(const CProgramFrameDialogs&) = delete;
    CProgramFrameDialogs& operator=(const CProgramFrameDialogs&) = delete;

    void Attach(const CProgramFrameDialogServices& services);
    // Before the frame goes: the group dialogs and the editors closed.
    void Detach();

    bool Has(FrameDialog dialog) const override;
    bool IsOpen(FrameDialog dialog, ItemId item, int kind) const override;

    std::optional<QString> AskMessage(MessageKind kind, ItemId item, const QString& initial) override;
    std::optional<CNicknameAnswer> AskNickname(ItemId server) override;
    bool EditServerItem(ItemId server) override;
    bool EditChannelItem(ItemId server, ItemId channel, CChannelItem& record, QStringList* names) override;
    std::optional<QString> AskChannelModes(ItemId channel, const QString& modes) override;
    std::optional<QString> EditMultiline(ItemId item, const QString& text) override;
    std::optional<QString> AskFileToSend() override;
    bool RunSettingsSheet() override;
    void ShowAbout() override;

    void ShowPublicChannelList(ItemId server) override;
    void ShowMaskList(ItemId channel, int kind) override;
    void ShowGroup(int group, ItemId target, const QString& masks) override;
    void ShowPopupMenuEditor() override;
    void ShowMacroSelector() override;

private:
    // The frame, owner of the dialogs that open on it.
    QWidget* Frame() const;
    // The active window, else the frame: the owner of the dialogs that open on whatever is in front.
    QWidget* ActiveOwner() const;
    IFrameQuestions& Questions();

    std::unique_ptr<CProgramFrameDialogServices> m_services;
    std::unique_ptr<CGroupDialogs> m_groups;
    std::array<QPointer<CGroupDlg>, kUserGroupCount> m_openGroups;
    std::unique_ptr<CMacroEditorWindows> m_macroWindows;
    CDialogThemePickers m_pickers;
    CMessageBoxQuestions m_messageBoxes;
    QRect m_importRect; // the channel import dialog's, for the rest of the run
};
