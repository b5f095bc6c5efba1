#pragma once

#include "app/commands/frame_command_services.h"

#include <cstdint>

struct CCommandTarget;

// The User menu (32840-32861) on the selected rows of the user list, in the selected channel, talk or
// DCC chat item: op and voice given and taken and kicks and bans in batches of three, the CTCP queries,
// DCC send and chat, the group dialogs, whois, talks and copying addresses. Without the server record
// and the item's record nothing happens.
class CUserCommands
{
public:
    static constexpr int kBatchSize = 3;

    CUserCommands(CFrameCommandServices& services, IFrameCommandWindow& window) : m_services(services), m_window(window)
    {}

    void Run(std::uint16_t id);

private:
    // One MODE (and KICK) batch: the mode letters after their sign, the parameters and the kick list.
    struct CBatch
    {
        QString letters;
        QString parameters;
        QString kicks;
        int count = 0;
    };

    void RunBatched(std::uint16_t id, const CCommandTarget& target, const QStringList& nicks);
    void Flush(std::uint16_t id, const CCommandTarget& target, CBatch& batch, const QString& kickMessage);
    void OfferChats(const CCommandTarget& target, const QStringList& nicks);
    void AddToGroup(int group, const CCommandTarget& target, const QStringList& nicks);
    void CopyAddresses(const CCommandTarget& target, const QStringList& nicks);
    QString BanMaskOf(const CCommandTarget& target, const QString& nick) const;
    bool Send(const CCommandTarget& target, const QString& line);

    CFrameCommandServices& m_services;
    IFrameCommandWindow& m_window;
};
