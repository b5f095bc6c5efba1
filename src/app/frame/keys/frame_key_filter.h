#pragma once

#include <QList>
#include <QObject>

class QLineEdit;
class QWidget;

// What the key filter asks of the frame.
class IFrameKeyTarget
{
public:
    virtual ~IFrameKeyTarget() = default;
    // The frame's top-level window: only events of its widgets are looked at.
    virtual QWidget* KeyWindow() = 0;
    // Runs the command of a pressed key (the command keys, then the fixed ones) when it is enabled;
    // true when the key is consumed.
    virtual bool RunKeyCommand(int keyCode) = 0;
    // Whether the key is the frame's (then it is not a shortcut of the menus or the widgets).
    virtual bool TakesKey(int keyCode) = 0;
    // Selects the next channel that has the hot key; true when the key is a channel's.
    virtual bool SelectHotKeyChannel(int keyCode) = 0;
    // The input edit that typing goes to.
    virtual QLineEdit* TypingTarget() = 0;
    // Whether the widget is (inside) the find bar's edit, where typing stays.
    virtual bool KeepsTyping(const QWidget* widget) = 0;
    // The widgets a wheel goes to when it turns over them, in order.
    virtual QList<QWidget*> WheelTargets() = 0;
};

// The frame's one application event filter: a key the frame takes is kept from the shortcuts (menu
// mnemonics, the widgets' own); a key press runs its command, else selects a channel of
// its hot key, else typed text goes to the input edit (unless the focus is in the find bar's edit);
// the wheel goes to the first wheel target under the pointer.
class CFrameKeyFilter : public QObject
{
public:
    explicit CFrameKeyFilter(IFrameKeyTarget& target, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool OnShortcutOverride(QWidget* receiver, QEvent* event);
    bool OnKeyPress(QWidget* receiver, QEvent* event);
    bool OnWheel(QWidget* receiver, QEvent* event);

    IFrameKeyTarget& m_target;
    bool m_forwarding = false;
};

// The command of the frame's fixed keys (copy, cut, paste, undo, the logs' scrolling, the panes), or 0.
unsigned FixedKeyCommand(int keyCode);
