#include "program/program_dialogs.h"

#include "app/frame/main_frame.h"
#include "core/settings/settings.h"
#include "irc/dispatch/dispatcher.h"
#include "routing/engine.h"
#include "settings/dialogs/nickname_dlg.h"

CProgramDialogs::CProgramDialogs() = default;

CProgramDialogs::~CProgramDialogs()
{
    Detach();
}

void CProgramDialogs::Attach(CEngine& engine, CSettings& settings, IDccOffers* dcc, CMainFrame& frame)
{
    CServerTree& tree = engine.Tree();
    CNetworkDialogServices services{tree,
                                    engine.Users(),
                                    settings,
                                    m_errors,
                                    [&tree](ItemId server, const QString& line) {
                                        return SendOnServerConnection(tree, server, line);
                                    },
                                    dcc,
                                    &frame,
                                    &m_modeless,
                                    [&frame] {
                                        frame.ShowRestored();
                                        frame.raise();
                                        frame.activateWindow();
                                    }};
    m_network.Attach(std::move(services));
    m_nicknames = std::make_unique<CNicknameAsker>(tree, settings.nickList, m_errors, &frame, &m_modeless);
    m_network.SetNicknameAsker([this](ItemId server, IDispatcherUi::NicknameDone done) {
        m_nicknames->AskNickname(server, std::move(done));
    });
}

void CProgramDialogs::Detach()
{
    m_network.CloseAll();
    m_network.SetNicknameAsker(nullptr);
    m_nicknames.reset();
}
