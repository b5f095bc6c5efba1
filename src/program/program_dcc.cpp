#include "program/program_dcc.h"

#include "core/settings/settings.h"
#include "dcc/chat/dcc_chats.h"
#include "dcc/dcc_offer_handler.h"
#include "dcc/dcc_servers.h"
#include "dcc/window/dcc_task_controller.h"
#include "dcc/window/dcc_task_window.h"
#include "routing/engine.h"

CProgramDcc::CProgramDcc(CSettings& settings) : m_settings(settings) {}

CProgramDcc::~CProgramDcc()
{
    TearDown();
}

void CProgramDcc::Build(CEngine& engine, INotifications& notifications)
{
    m_servers = std::make_unique<CRegistryDccServers>(engine.Tree().Records());
    m_chats = std::make_unique<CDccChats>(
        CDccChatServices{engine.Tree(), m_settings, *m_servers, &engine.Router(), &notifications});
    m_controller = std::make_unique<CDccTaskController>(
        CDccTaskServices{m_settings, *m_servers, m_counters, &engine.Router(), &notifications});
    m_offers = std::make_unique<CDccOfferHandler>(m_controller->Receives(), m_controller->Sends(), m_chats.get());
}

void CProgramDcc::CreateTaskWindow(CModelessWindows* modeless)
{
    if (m_controller && !m_window)
        m_window = std::make_unique<CDccTaskWindow>(*m_controller, m_settings.dccTaskLayout, modeless);
}

void CProgramDcc::DestroyAll()
{
    if (m_window && !m_windowClosed)
        m_window->DestroyAll();
    else if (m_controller)
        m_controller->DestroyAll();
    m_windowClosed = true;
}

void CProgramDcc::TearDown()
{
    DestroyAll();
    m_window.reset();
    m_offers.reset();
    m_controller.reset();
    m_chats.reset();
    m_servers.reset();
}

void CProgramDcc::AddFileOffer(const CDccFileOffer& offer)
{
    if (m_offers)
        m_offers->AddFileOffer(offer);
}

void CProgramDcc::OnDccAccept(const CDccResumePosition& accept)
{
    if (m_offers)
        m_offers->OnDccAccept(accept);
}

void CProgramDcc::OnDccResume(const CDccResumePosition& resume)
{
    if (m_offers)
        m_offers->OnDccResume(resume);
}

void CProgramDcc::RenameNick(ItemId server, const QString& oldNick, const QString& newNick)
{
    if (m_offers)
        m_offers->RenameNick(server, oldNick, newNick);
}

void CProgramDcc::CloseChat(ItemId chatItem)
{
    if (m_offers)
        m_offers->CloseChat(chatItem);
}

void CProgramDcc::ConnectChat(ItemId chatItem, const QString& address, std::uint16_t port)
{
    if (m_offers)
        m_offers->ConnectChat(chatItem, address, port);
}

void CProgramDcc::AddSendTask(ItemId server, const QString& nick, const QString& filePath)
{
    if (m_controller)
        m_controller->Sends().AddTask(server, nick, filePath);
}

bool CProgramDcc::Offer(ItemId chat)
{
    return m_chats && m_chats->Offer(chat);
}

void CProgramDcc::Close(ItemId chat)
{
    if (m_chats)
        m_chats->Close(chat);
}

bool CProgramDcc::SendLine(ItemId chat, const QString& text)
{
    return m_chats && m_chats->SendLine(chat, text);
}

bool CProgramDcc::IsShown() const
{
    return m_window && !m_windowClosed && m_window->IsShown();
}

void CProgramDcc::ToggleShown()
{
    if (m_window && !m_windowClosed)
        m_window->ToggleShown();
}
