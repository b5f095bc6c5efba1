#pragma once

#include "macro/macro_services.h"

class CMainFrame;

// The main frame as the macros reach it: the MENU word posts its command to the frame, which runs it
// only when the command's rule enables it, as a click on its menu item would.
class CProgramMacroFrame final : public IMacroFrame
{
public:
    // The frame is there, or gone (null): without it every call does nothing.
    void SetFrame(CMainFrame* frame) { m_frame = frame; }

    QString SelectedLogText() const override;
    CMenuTreeItem MenuBar() const override;
    void PostMenuCommand(int commandId) override;
    void ShowMainWindow(int showState) override;
    void CloseMainWindow() override;

private:
    CMainFrame* m_frame = nullptr;
};
