#include "app/keys/hot_key_edit.h"

#include "app/keys/qt_key_code.h"
#include "core/util/key_code.h"
#include "core/util/key_names.h"

#include <QKeyEvent>

namespace {

int ModifierFlags(Qt::KeyboardModifiers modifiers)
{
    int flags = 0;
    if (modifiers.testFlag(Qt::ShiftModifier))
        flags |= kKeyShift;
    if (modifiers.testFlag(Qt::ControlModifier))
        flags |= kKeyCtrl;
    if (modifiers.testFlag(Qt::AltModifier))
        flags |= kKeyAlt;
    return flags;
}

int FlagOfModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
        return kKeyShift;
    case Qt::Key_Control:
        return kKeyCtrl;
    case Qt::Key_Alt:
        return kKeyAlt;
    default:
        return 0;
    }
}

bool IsModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr;
}

} // namespace

QString HotKeyFieldText(int keyCode)
{
    return (keyCode & 0xFF) == 0 ? QStringLiteral("なし") : HotKeyToText(keyCode, false);
}

CHotKeyEdit::CHotKeyEdit(QWidget* parent) : QLineEdit(parent)
{
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setContextMenuPolicy(Qt::NoContextMenu);
    ShowText(0);
}

void CHotKeyEdit::SetKeyCode(int keyCode)
{
    m_keyCode = keyCode;
    ShowText(keyCode);
}

void CHotKeyEdit::ShowText(int keyCode)
{
    setText(HotKeyFieldText(keyCode));
}

bool CHotKeyEdit::event(QEvent* event)
{
    // Tab stays the dialog's; every other key, shortcuts included, is the field's.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab && key->key() != Qt::Key_Escape) {
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void CHotKeyEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    const int flags = ModifierFlags(event->modifiers());
    if (IsModifierKey(key)) {
        // The modifier being pressed may not be in the event's state yet.
        const int held = flags | FlagOfModifierKey(key);
        // Only the modifiers so far: show them, keep the key.
        setText(held == 0 ? HotKeyFieldText(m_keyCode) : HotKeyToText(held, false));
        return;
    }
    if (key == Qt::Key_Backspace && flags == 0) {
        SetKeyCode(0);
        emit KeyCodeChanged(0);
        return;
    }
    const int code = KeyCodeFromQt(key, event->modifiers());
    if ((code & 0xFF) == 0)
        return;
    SetKeyCode(code);
    emit KeyCodeChanged(code);
}

void CHotKeyEdit::keyReleaseEvent(QKeyEvent* event)
{
    if (IsModifierKey(event->key())) {
        // The modifier let go may still be in the event's state.
        const int held = ModifierFlags(event->modifiers()) & ~FlagOfModifierKey(event->key());
        if (held == 0)
            ShowText(m_keyCode);
        else
            setText(HotKeyToText(held, false));
    }
    QLineEdit::keyReleaseEvent(event);
}
