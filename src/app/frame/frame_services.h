#pragma once

#include <QString>

class QWidget;

// The running DCC transfers that the status bar counts; the DCC side implements it.
class ITransferCounts
{
public:
    virtual ~ITransferCounts() = default;
    virtual int RunningSends() const = 0;
    virtual int RunningReceives() const = 0;
};

// The tray icon as the frame uses it when minimising and restoring; the tray implements it.
class IFrameTray
{
public:
    virtual ~IFrameTray() = default;
    // Whether the desktop shows tray icons (otherwise the frame is minimised as usual).
    virtual bool IsAvailable() const = 0;
    virtual void AddIcon() = 0;
    virtual void RemoveIcon() = 0;
    // Draws the shown icon again for the unread counts as they are now; nothing while it is not shown.
    virtual void RefreshIcon() = 0;
};

// The frame's questions to the user (Yes and No, with the program's title as caption).
class IFrameQuestions
{
public:
    virtual ~IFrameQuestions() = default;
    virtual bool AskYesNo(QWidget* owner, const QString& text) = 0;
};

// Asks with a message box, modal on the owner.
class CMessageBoxQuestions final : public IFrameQuestions
{
public:
    bool AskYesNo(QWidget* owner, const QString& text) override;
};
