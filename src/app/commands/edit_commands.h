#pragma once

#include "app/commands/frame_command_services.h"

#include <cstdint>

struct CCommandTarget;

// The Edit menu's commands that act on the target edit (the find bar's edit when it has the focus,
// else the input edit) and on the logs: clear, copy, cut, paste and quoted paste, undo, the own address,
// clearing the logs and the multi-line editor. The find and effect bars' commands are the frame's.
class CEditCommands
{
public:
    CEditCommands(CFrameCommandServices& services, IFrameCommandWindow& window) : m_services(services), m_window(window)
    {}

    void Run(std::uint16_t id);

    // Sends the editor's lines to the item: a connected DCC chat through its socket, a joined channel
    // or an open talk as PRIVMSG (NOTICE with [Misc] TextEditor.SendNotice). Other items get nothing.
    void SendMultilineText(ItemId item, const QString& text);

private:
    void Copy(QLineEdit& edit);
    void Paste(QLineEdit& edit, bool quote);
    void PasteOwnAddress(QLineEdit& edit);
    // The multi-line editor with the text; true when its lines were sent.
    bool OpenMultiline(const QString& text);

    CFrameCommandServices& m_services;
    IFrameCommandWindow& m_window;
};

// Whether the item takes lines from the multi-line editor: a joined channel, an open talk, a connected
// DCC chat.
bool TakesMultilineText(int itemKind);
