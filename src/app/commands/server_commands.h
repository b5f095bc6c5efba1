#pragma once

#include "app/commands/frame_command_services.h"

#include <cstdint>

struct CCommandTarget;

// The Server menu (32772-32785) on the server that owns the tree's selection: connecting and
// disconnecting, the nick and away, joining and parting every channel, the public list, making,
// editing and deleting server items. Without a server record only Server.NewServer runs.
class CServerCommands
{
public:
    CServerCommands(CFrameCommandServices& services, IFrameCommandWindow& window)
        : m_services(services), m_window(window)
    {}

    void Run(std::uint16_t id);

private:
    void Disconnect(const CCommandTarget& target, bool askMessage);
    void ToggleAway(const CCommandTarget& target, bool askMessage);
    void ChangeNickname(const CCommandTarget& target);
    void JoinAll(const CCommandTarget& target);
    void PartAll(const CCommandTarget& target);
    void EditServer(const CCommandTarget& target, bool isNew);
    void NewChannels(const CCommandTarget& target);
    void Delete(const CCommandTarget& target);
    bool Send(const CCommandTarget& target, const QString& line);

    CFrameCommandServices& m_services;
    IFrameCommandWindow& m_window;
};
