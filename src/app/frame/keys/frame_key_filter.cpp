#include "app/frame/keys/frame_key_filter.h"

#include "app/frame/commands/frame_command_ids.h"
#include "app/keys/accelerator_table.h"
#include "app/keys/qt_key_code.h"
#include "core/util/key_code.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

namespace {

// Virtual keys of the fixed keys.
constexpr int kVkBack = 0x08;
constexpr int kVkTab = 0x09;
constexpr int kVkPrior = 0x21;
constexpr int kVkNext = 0x22;
constexpr int kVkEnd = 0x23;
constexpr int kVkHome = 0x24;
constexpr int kVkInsert = 0x2D;
constexpr int kVkDelete = 0x2E;
constexpr int kVkF6 = 0x75;

struct CFixedKey
{
    int keyCode;
    unsigned command;
};

constexpr CFixedKey kFixedKeys[] = {
    {kKeyCtrl | 'C', kCmdEditCopy},
    {kKeyCtrl | kVkInsert, kCmdEditCopy},
    {kKeyShift | kVkDelete, kCmdEditCut},
    {kKeyCtrl | 'X', kCmdEditCut},
    {kKeyCtrl | 'V', kCmdEditPaste},
    {kKeyShift | kVkInsert, kCmdEditPaste},
    {kKeyAlt | kVkBack, kCmdEditUndo},
    {kKeyCtrl | 'Z', kCmdEditUndo},
    {kKeyCtrl | kKeyShift | kVkEnd, kCmdEventLogBottom},
    {kKeyCtrl | kKeyShift | kVkHome, kCmdEventLogTop},
    {kKeyCtrl | kKeyShift | kVkNext, kCmdEventLogPageDown},
    {kKeyCtrl | kKeyShift | kVkPrior, kCmdEventLogPageUp},
    {kKeyCtrl | kVkEnd, kCmdMainLogBottom},
    {kKeyCtrl | kVkHome, kCmdMainLogTop},
    {kKeyCtrl | kVkNext, kCmdMainLogPageDown},
    {kKeyCtrl | kVkPrior, kCmdMainLogPageUp},
    {kVkF6, kCmdNextPane},
    {kVkTab, kCmdNextPane},
    {kKeyShift | kVkF6, kCmdPrevPane},
};

bool IsInside(const QWidget* widget, const QWidget* ancestor)
{
    return widget && ancestor && (widget == ancestor || ancestor->isAncestorOf(widget));
}

bool IsTyping(const QKeyEvent& key)
{
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = key.text();
    return !text.isEmpty() && text.front().isPrint();
}

} // namespace

unsigned FixedKeyCommand(int keyCode)
{
    const int match = CAcceleratorTable::MatchPart(keyCode);
    for (const CFixedKey& key : kFixedKeys) {
        if (key.keyCode == match)
            return key.command;
    }
    return 0;
}

CFrameKeyFilter::CFrameKeyFilter(IFrameKeyTarget& target, QObject* parent) : QObject(parent), m_target(target) {}

bool CFrameKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (m_forwarding || !watched->isWidgetType())
        return false;
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride && type != QEvent::Wheel)
        return false;
    QWidget* receiver = static_cast<QWidget*>(watched);
    QWidget* window = m_target.KeyWindow();
    if (!window || receiver->window() != window)
        return false;
    if (type == QEvent::ShortcutOverride)
        return OnShortcutOverride(receiver, event);
    return type == QEvent::KeyPress ? OnKeyPress(receiver, event) : OnWheel(receiver, event);
}

bool CFrameKeyFilter::OnShortcutOverride(QWidget*, QEvent* event)
{
    auto* key = static_cast<QKeyEvent*>(event);
    const int keyCode = KeyCodeFromQt(key->key(), key->modifiers());
    if (keyCode == 0 || !m_target.TakesKey(keyCode))
        return false;
    // Accepted, the key comes as a key press, which runs the command.
    event->accept();
    return true;
}

bool CFrameKeyFilter::OnKeyPress(QWidget* receiver, QEvent* event)
{
    // A key that a child passed on to its parent was looked at when the child got it.
    QWidget* focus = QApplication::focusWidget();
    if (focus && receiver != focus)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const int keyCode = KeyCodeFromQt(key->key(), key->modifiers());
    if (keyCode != 0) {
        if (m_target.RunKeyCommand(keyCode))
            return true;
        if (m_target.SelectHotKeyChannel(CAcceleratorTable::MatchPart(keyCode)))
            return true;
    }
    if (!IsTyping(*key) || m_target.KeepsTyping(receiver))
        return false;
    QLineEdit* input = m_target.TypingTarget();
    if (!input || receiver == input || !input->isEnabled())
        return false;
    if (!input->hasFocus())
        input->setFocus(Qt::OtherFocusReason);
    QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(), key->count());
    m_forwarding = true;
    QApplication::sendEvent(input, &copy);
    m_forwarding = false;
    return true;
}

bool CFrameKeyFilter::OnWheel(QWidget* receiver, QEvent* event)
{
    auto* wheel = static_cast<QWheelEvent*>(event);
    const QPoint global = wheel->globalPosition().toPoint();
    for (QWidget* target : m_target.WheelTargets()) {
        if (!target || !target->isVisible())
            continue;
        if (!QRect(target->mapToGlobal(QPoint(0, 0)), target->size()).contains(global))
            continue;
        QWidget* destination = target;
        if (auto* area = qobject_cast<QAbstractScrollArea*>(target))
            destination = area->viewport();
        if (IsInside(receiver, target))
            return false;
        const QPointF local = destination->mapFromGlobal(wheel->globalPosition());
        QWheelEvent copy(local, wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(),
                         wheel->modifiers(), wheel->phase(), wheel->inverted(), wheel->source());
        m_forwarding = true;
        QApplication::sendEvent(destination, &copy);
        m_forwarding = false;
        return true;
    }
    return false;
}
