#pragma once

// The DCC transfer window as the frame shows and hides it (View.DccTask); the DCC side implements it.
class IDccTransferWindow
{
public:
    virtual ~IDccTransferWindow() = default;
    virtual bool IsShown() const = 0;
    // Hidden when shown; else shown (restored when minimised), raised and activated.
    virtual void ToggleShown() = 0;
};
