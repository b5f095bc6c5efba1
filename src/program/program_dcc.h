#pragma once

#include "app/commands/frame_command_services.h"
#include "app/frame/dcc_transfer_window.h"
#include "app/frame/frame_services.h"
#include "app/user_list/user_list_commands.h"
#include "dcc/dcc_task.h"
#include "irc/dispatch/dcc_offers.h"

#include <memory>

class CDccChats;
class CDccOfferHandler;
class CDccTaskController;
class CDccTaskWindow;
class CEngine;
class CModelessWindows;
class CRegistryDccServers;
class INotifications;
struct CSettings;

// The program's DCC side: the servers the transfers use, the running counters, the transfer lists
// behind the transfer window's logic, the chat sockets and the handler of the dispatcher's offers. The
// engine is given this object before the DCC side can be built over the engine's tree; until Build
// (and after TearDown) every offer is declined. It is also what the frame sees of DCC: the send tasks
// of the user list, the user's chat offers, the running counts of the status bar and the transfer
// window. UI thread only.
class CProgramDcc final : public IDccOffers,
                          public IDccSendTasks,
                          public IDccChatCommands,
                          public ITransferCounts,
                          public IDccTransferWindow
{
public:
    explicit CProgramDcc(CSettings& settings);
    ~CProgramDcc() override;
    CProgramDcc(const CProgramDcc&) = delete;
    CProgramDcc& operator=(const CProgramDcc&) = delete;

    // Over the engine's tree and output, before any item exists (the chat records need the chats).
    void Build(CEngine& engine, INotifications& notifications);
    // The transfer window, made hidden with the frame; the [DccTask] layout is read now and kept in the
    // settings when it closes.
    void CreateTaskWindow(CModelessWindows* modeless);
    // At the frame's close: every transfer stopped and deleted, receives first, and the window hidden
    // for good. The window object stays until TearDown: the close may come from inside one of its
    // dialogs (a termination signal), which return into it once the loops end.
    void DestroyAll();
    // Once the loop has ended and the tree items (and so the chat sockets) are gone: the window and the
    // rest, in the reverse of Build.
    void TearDown();

    CDccChats* Chats() const { return m_chats.get(); }
    CDccTaskController* Controller() const { return m_controller.get(); }
    // Null once the frame's close has ended it.
    CDccTaskWindow* TaskWindow() const { return m_windowClosed ? nullptr : m_window.get(); }

    // IDccOffers
    void AddFileOffer(const CDccFileOffer& offer) override;
    void OnDccAccept(const CDccResumePosition& accept) override;
    void OnDccResume(const CDccResumePosition& resume) override;
    void RenameNick(ItemId server, const QString& oldNick, const QString& newNick) override;
    void CloseChat(ItemId chatItem) override;
    void ConnectChat(ItemId chatItem, const QString& address, std::uint16_t port) override;

    // IDccSendTasks
    void AddSendTask(ItemId server, const QString& nick, const QString& filePath) override;

    // IDccChatCommands: through the chat sockets; nothing happens before Build or after TearDown.
    bool Offer(ItemId chat) override;
    void Close(ItemId chat) override;
    bool SendLine(ItemId chat, const QString& text) override;

    // ITransferCounts
    int RunningSends() const override { return m_counters.sends.load(); }
    int RunningReceives() const override { return m_counters.receives.load(); }

    // IDccTransferWindow
    bool IsShown() const override;
    void ToggleShown() override;

private:
    CSettings& m_settings;
    CDccRunningCounters m_counters;
    std::unique_ptr<CRegistryDccServers> m_servers;
    std::unique_ptr<CDccChats> m_chats;
    std::unique_ptr<CDccTaskController> m_controller;
    std::unique_ptr<CDccOfferHandler> m_offers;
    std::unique_ptr<CDccTaskWindow> m_window;
    bool m_windowClosed = false; // DestroyAll has run
};
