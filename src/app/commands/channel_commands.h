#pragma once

#include "app/commands/frame_command_services.h"

#include <cstdint>

struct CCommandTarget;

// The Channel menu (32810-32823) on the selected channel, talk or DCC chat item: joining and parting,
// the topic, modes and invitations, the mask-list and auto-op dialogs, the log folder, deleting and
// editing the item. Without the server record and the item's record nothing happens.
class CChannelCommands
{
public:
    CChannelCommands(CFrameCommandServices& services, IFrameCommandWindow& window)
        : m_services(services), m_window(window)
    {}

    void Run(std::uint16_t id);

private:
    void Part(const CCommandTarget& target, bool askMessage);
    void OpenLogFolder(const CCommandTarget& target);
    void Setup(const CCommandTarget& target);
    bool Send(const CCommandTarget& target, const QString& line);

    CFrameCommandServices& m_services;
    IFrameCommandWindow& m_window;
};
