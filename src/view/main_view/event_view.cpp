#include "view/main_view/event_view.h"

#include "core/settings/log_settings.h"
#include "irc/output/views_sink.h"
#include "res/string_table.h"
#include "view/control_codes.h"
#include "view/log_view_theme.h"
#include "view/main_view/item_log_writer.h"
#include "view/main_view/view_commands.h"
#include "view/main_view/view_menus.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr unsigned kModeCaptionsText = 61431;

void TrimFront(CEventLog& log, int limit)
{
    if (limit <= 0)
        return;
    const qsizetype excess = log.lines.size() - limit;
    if (excess <= 0)
        return;
    log.lines.remove(0, excess);
    log.sources.remove(0, std::min(excess, log.sources.size()));
}

} // namespace

CEventView::CEventView(const Services& services, QWidget* parent)
    : CIrcView(services.urlOpener, services.beeper, parent), m_tree(services.tree), m_settings(services.settings),
      m_commands(services.commands), m_logWriter(services.logWriter)
{
    setMouseTracking(true);
    m_tree.AddListener(this);
    connect(this, &CIrcView::leftButtonReleased, this, &CEventView::CopySelectionIfAuto);
}

CEventView::~CEventView()
{
    m_tree.RemoveListener(this);
}

void CEventView::SwitchLog(ItemId from, ItemId to)
{
    if (m_mode != from || from == to)
        return;
    if (LineCount() == 0)
        m_logs.erase(from);
    if (auto found = m_logs.find(to); found != m_logs.end())
        AttachLog(found->second.lines);
    else
        Clear();
    m_mode = to;
    viewport()->update();
}

void CEventView::DropLog(ItemId log)
{
    if (log == kNoItem) {
        m_logs.clear();
        Clear();
        return;
    }
    m_logs.erase(log);
    if (log == m_mode)
        Clear();
}

void CEventView::AddLine(ItemId log, const QString& line, ItemId source)
{
    CEventLog& entry = m_logs[log];
    entry.lines.append(line);
    entry.sources.append(source);
    TrimFront(entry, m_settings.eventLogMaxLines);
    if (log == kEventLogUrl && m_logWriter != nullptr)
        m_logWriter->WriteLogLine(kNoItem, line);
    if (log == m_mode)
        CIrcView::AddLine(line);
}

const CEventLog* CEventView::Log(ItemId log) const
{
    const auto found = m_logs.find(log);
    return found != m_logs.end() ? &found->second : nullptr;
}

void CEventView::ApplyAppearance(const CLogViewAppearance& appearance)
{
    m_backColor = appearance.backColor;
    CIrcView::ApplyAppearance(appearance);
}

QMenu* CEventView::ContextMenuAt(QPoint point)
{
    m_menu.reset();
    if (m_commands == nullptr)
        return nullptr;
    setFocus(Qt::MouseFocusReason);
    CTextPosition position;
    if (HitTest(point, position) & MarkLink) {
        SelectSpan(position, MarkLink);
        m_menu = MakeLinkMenu(*m_commands);
    } else {
        m_menu = MakeEventLogMenu(*m_commands, m_mode);
    }
    return m_menu.get();
}

QString CEventView::ModeCaption() const
{
    const QStringList names = LoadResourceString(kModeCaptionsText).split(u',');
    const qsizetype index = m_mode == kEventLogAll ? 0 : m_mode == kEventLogUrl ? 1 : 2;
    return index < names.size() ? names[index] : QString();
}

bool CEventView::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ContextMenu: {
        auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        QPoint point = menuEvent->pos();
        QPoint global = menuEvent->globalPos();
        if (menuEvent->reason() == QContextMenuEvent::Keyboard) {
            point = QPoint(0, viewport()->height() - 1);
            global = viewport()->mapToGlobal(point);
        }
        if (QMenu* menu = ContextMenuAt(point))
            menu->exec(global);
        return true;
    }
    case QEvent::Enter:
        m_hovering = true;
        viewport()->update();
        break;
    case QEvent::Leave:
        m_hovering = false;
        viewport()->update();
        break;
    default:
        break;
    }
    return CIrcView::viewportEvent(event);
}

void CEventView::paintEvent(QPaintEvent* event)
{
    CIrcView::paintEvent(event);
    if (m_hovering)
        PaintModeCaption();
}

void CEventView::PaintModeCaption()
{
    const QString caption = ModeCaption();
    const QFont font = QApplication::font();
    const QFontMetrics metrics(font);
    const QSize text = metrics.size(Qt::TextSingleLine, caption);
    const QRect box(viewport()->width() - (text.width() + 10), 0, text.width() + 10, text.height() + 4);
    QPainter painter(viewport());
    QColor fill = ToQColor(Model().StyleColor(StylePrivmsg));
    if (!fill.isValid())
        fill = palette().color(QPalette::Text);
    fill.setAlpha(128);
    painter.fillRect(box, fill);
    QColor back = ToQColor(m_backColor);
    if (!back.isValid())
        back = palette().color(QPalette::Base);
    painter.setFont(font);
    painter.setPen(back);
    painter.drawText(box.left() + 5, box.top() + 2 + metrics.ascent(), caption);
}

void CEventView::mouseDoubleClickEvent(QMouseEvent* event)
{
    CIrcView::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    CTextPosition position;
    if (HitTest(event->position().toPoint(), position) & MarkLink)
        return;
    const CEventLog* log = Log(m_mode);
    if (log == nullptr || log->sources.isEmpty() || position.line < 0 || position.line >= log->sources.size())
        return;
    const ItemId source = log->sources[position.line];
    if (m_tree.Contains(source))
        m_tree.SelectItem(source);
}

void CEventView::OnItemDeleting(ItemId item)
{
    if (m_tree.IsServerItem(item))
        DropLog(item);
}

void CEventView::CopySelectionIfAuto()
{
    if (m_settings.autoCopy == 0 || m_commands == nullptr)
        return;
    const QString text = GetSelectedText();
    if (!text.isEmpty())
        m_commands->CopyToClipboard(text);
}
