#pragma once

#include "core/records/item_registry.h"
#include "irc/output/notifications.h"
#include "irc/output/views_sink.h"
#include "macro/plugin_host.h"

#include <QStringList>

class CDccChats;
class CEngine;
class CEventSoundPlayer;
class CItemLogFiles;
class CMainFrame;
class CServerTree;
struct CSettings;

// The engine's views: the frame's main view and event view, the log files behind them. Lines that come
// before the frame exists (the plugin host's) wait for it.
class CProgramViewsSink final : public IViewsSink, public IPluginHostLog
{
public:
    void SetLogFiles(CItemLogFiles* logFiles) { m_logFiles = logFiles; }
    // The frame is there (lines kept so far go to the event log) or gone (null).
    void SetFrame(CMainFrame* frame);

    bool AddLine(ItemId item, const QString& line) override;
    void AddEventLine(ItemId log, const QString& line, ItemId source) override;
    void CloseLogFile(ItemId item) override;
    // IPluginHostLog
    void AddEventLogLine(const QString& line) override { AddEventLine(kEventLogAll, line, kNoItem); }

private:
    CMainFrame* m_frame = nullptr;
    CItemLogFiles* m_logFiles = nullptr;
    QStringList m_pending;
};

// The event sounds through the sound player; tray icon, balloon, flashing and caption through the frame.
class CProgramNotifications final : public INotifications
{
public:
    void SetSounds(const CEventSoundPlayer* sounds) { m_sounds = sounds; }
    void SetFrame(CMainFrame* frame) { m_frame = frame; }

    void PlayEventSound(ItemId item, int sound) override;
    void RefreshTrayIcon() override;
    void ShowBalloon(ItemId item, const QString& title, const QString& text) override;
    void FlashMainWindow() override;
    void RefreshCaption() override;
    bool IsApplicationActive() const override;
    bool IsMainWindowMinimized() const override;

private:
    const CEventSoundPlayer* m_sounds = nullptr;
    CMainFrame* m_frame = nullptr;
};

// The objects of new records: a server's CIrcSocket over the engine's connection services, the log file
// of a channel, talk or DCC chat, and a DCC chat's socket from the program's chats.
class CProgramAttachmentMaker final : public IItemAttachmentMaker
{
public:
    explicit CProgramAttachmentMaker(const CSettings& settings) : m_settings(settings) {}
    // The engine whose tree and services the objects use; set before any item exists.
    void SetEngine(CEngine* engine) { m_engine = engine; }
    // The chats that make the chat sockets (null: none are made).
    void SetChats(CDccChats* chats) { m_chats = chats; }

    std::unique_ptr<CItemAttachment> MakeConnection(ItemId server) override;
    std::unique_ptr<CItemAttachment> MakeLogFile(ItemId item) override;
    std::unique_ptr<CItemAttachment> MakeChatSocket(ItemId chat) override;

private:
    const CSettings& m_settings;
    CEngine* m_engine = nullptr;
    CDccChats* m_chats = nullptr;
};
