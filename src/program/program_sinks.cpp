#include "program/program_sinks.h"

#include "app/frame/main_frame.h"
#include "core/settings/settings.h"
#include "dcc/chat/dcc_chats.h"
#include "irc/connection/irc_socket.h"
#include "log/event_sound.h"
#include "log/item_log_files.h"
#include "log/log_file.h"
#include "routing/engine.h"
#include "view/main_view/event_view.h"
#include "view/main_view/main_view.h"

#include <QApplication>

void CProgramViewsSink::SetFrame(CMainFrame* frame)
{
    m_frame = frame;
    if (!m_frame)
        return;
    const QStringList pending = std::exchange(m_pending, {});
    for (const QString& line : pending)
        m_frame->EventView()->AddLine(kEventLogAll, line, kNoItem);
}

bool CProgramViewsSink::AddLine(ItemId item, const QString& line)
{
    return m_frame && m_frame->MainView()->AddLine(item, line);
}

void CProgramViewsSink::AddEventLine(ItemId log, const QString& line, ItemId source)
{
    if (m_frame)
        m_frame->EventView()->AddLine(log, line, source);
    else if (log == kEventLogAll)
        m_pending.append(line);
}

void CProgramViewsSink::CloseLogFile(ItemId item)
{
    if (m_logFiles)
        m_logFiles->Close(item);
}

void CProgramNotifications::PlayEventSound(ItemId item, int sound)
{
    if (m_sounds)
        m_sounds->Play(item, sound);
}

void CProgramNotifications::RefreshTrayIcon()
{
    if (m_frame)
        m_frame->RefreshTrayIcon();
}

void CProgramNotifications::ShowBalloon(ItemId item, const QString& title, const QString& text)
{
    if (m_frame)
        m_frame->ShowAttentionBalloon(item, title, text);
}

void CProgramNotifications::FlashMainWindow()
{
    if (m_frame)
        m_frame->FlashWindow();
}

void CProgramNotifications::RefreshCaption()
{
    if (m_frame)
        m_frame->UpdateCaption();
}

bool CProgramNotifications::IsApplicationActive() const
{
    return QApplication::activeWindow() != nullptr;
}

bool CProgramNotifications::IsMainWindowMinimized() const
{
    return m_frame && m_frame->isMinimized();
}

std::unique_ptr<CItemAttachment> CProgramAttachmentMaker::MakeConnection(ItemId server)
{
    if (!m_engine)
        return nullptr;
    return std::make_unique<CIrcSocket>(server, m_engine->Tree(), m_settings.connect, m_engine->ConnectionServices());
}

std::unique_ptr<CItemAttachment> CProgramAttachmentMaker::MakeLogFile(ItemId item)
{
    if (!m_engine)
        return nullptr;
    return std::make_unique<CLogFile>(item, m_engine->Tree(), m_settings.logFile);
}

std::unique_ptr<CItemAttachment> CProgramAttachmentMaker::MakeChatSocket(ItemId chat)
{
    return m_chats ? m_chats->MakeChatSocket(chat) : nullptr;
}
