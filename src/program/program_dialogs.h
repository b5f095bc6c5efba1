#pragma once

#include "app/util/ddx_error.h"
#include "app/util/modeless_windows.h"
#include "settings/network_dialogs/network_dialogs.h"

#include <memory>

class CEngine;
class CMainFrame;
class CNicknameAsker;
class IDccOffers;
struct CSettings;

// The program's dialogs: the ones the dispatcher opens from server replies (whois, invitations, DCC
// chat requests, public channel lists, mask lists, the nickname question), the field-error presenter
// they share, and the set of modeless windows. The dispatcher is given them before the tree exists;
// they open nothing until Attach, once the frame is there.
class CProgramDialogs
{
public:
    CProgramDialogs();
    ~CProgramDialogs();
    CProgramDialogs(const CProgramDialogs&) = delete;
    CProgramDialogs& operator=(const CProgramDialogs&) = delete;

    IDispatcherUi& DispatcherUi() { return m_network; }
    IMaskListDialogs& MaskLists() { return m_network; }
    CNetworkDialogs& Network() { return m_network; }
    CModelessWindows& ModelessWindows() { return m_modeless; }
    IDdxErrorPresenter& Errors() { return m_errors; }

    void Attach(CEngine& engine, CSettings& settings, IDccOffers* dcc, CMainFrame& frame);
    // Before the frame goes: every open dialog closed.
    void Detach();

private:
    CModelessWindows m_modeless;
    CWidgetDdxErrorPresenter m_errors;
    CNetworkDialogs m_network;
    std::unique_ptr<CNicknameAsker> m_nicknames;
};
