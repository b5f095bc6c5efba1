#include "view/main_view/main_view.h"

#include "core/settings/settings.h"
#include "irc/members/user_list.h"
#include "view/control_codes.h"
#include "view/log_view/qt_text_measurer.h"
#include "view/main_view/item_log_writer.h"
#include "view/main_view/view_commands.h"
#include "view/main_view/view_menus.h"

#include <QContextMenuEvent>
#include <QPainter>

CMainView::CMainView(const Services& services, QWidget* parent)
    : QWidget(parent), m_tree(services.tree), m_settings(services.settings), m_sender(services.sender),
      m_host(services.host), m_logWriter(services.logWriter), m_userList(services.userList),
      m_log(new CIrcView(services.urlOpener, services.beeper, this)), m_input(new QLineEdit(this)),
      m_inputTheme(DefaultInputBarTheme())
{
    m_log->setFrameShape(QFrame::StyledPanel);
    m_log->setFrameShadow(QFrame::Sunken);
    m_log->viewport()->installEventFilter(this);
    m_input->setFrame(false);
    m_input->setMaxLength(kInputMaxLength);
    m_input->installEventFilter(this);
    connect(m_log, &CIrcView::leftButtonReleased, this, &CMainView::CopySelectionIfAuto);
    m_tree.AddListener(this);
    LayOut();
}

CMainView::~CMainView()
{
    m_tree.RemoveListener(this);
}

void CMainView::TrimBuffer(CLogBuffer& buffer) const
{
    const int limit = m_settings.logView.channelLogMaxLines;
    if (limit <= 0 || buffer.lines.size() <= limit)
        return;
    const int excess = int(buffer.lines.size()) - limit;
    buffer.lines.remove(0, excess);
    buffer.firstVisibleLine = std::max(0, buffer.firstVisibleLine - excess);
}

bool CMainView::AddLine(ItemId item, const QString& line)
{
    CLogBuffer& buffer = m_logs[item];
    buffer.lines.append(line);
    TrimBuffer(buffer);
    if (m_logWriter != nullptr)
        m_logWriter->WriteLogLine(item, line);
    if (item != m_shownItem || item == kNoItem)
        return false;
    m_log->AddLine(line);
    return m_settings.logView.outputUnvisibleLog == 0 || m_log->IsAtBottom();
}

void CMainView::SwitchLog(ItemId from, ItemId to)
{
    if (m_log->LineCount() > 0) {
        CLogBuffer& old = m_logs[from];
        const CRowPosition top = m_log->GetTopPosition();
        old.firstVisibleLine = top.line;
        old.rowInLine = top.row;
        old.atBottom = m_log->IsAtBottom();
    } else {
        m_logs.erase(from);
    }
    m_shownItem = to;
    const auto found = m_logs.find(to);
    if (found == m_logs.end()) {
        m_log->Clear();
        return;
    }
    const CLogBuffer& shown = found->second;
    m_log->AttachLog(shown.lines);
    const CLogViewSettings& view = m_settings.logView;
    if (view.memorizePosition != 0 && !(view.keepBottom != 0 && shown.atBottom))
        m_log->ScrollTo(shown.firstVisibleLine, shown.rowInLine);
}

void CMainView::DropLog(ItemId item)
{
    if (item == kNoItem) {
        m_logs.clear();
        m_log->Clear();
        return;
    }
    m_logs.erase(item);
    if (item == m_shownItem)
        m_log->Clear();
}

const CLogBuffer* CMainView::Buffer(ItemId item) const
{
    const auto found = m_logs.find(item);
    return found != m_logs.end() ? &found->second : nullptr;
}

void CMainView::OnSelectionChanged(ItemId previous, ItemId current)
{
    SwitchLog(previous, current);
}

void CMainView::OnItemDeleting(ItemId item)
{
    m_logs.erase(item);
    if (item == m_shownItem) {
        m_log->Clear();
        m_shownItem = kNoItem;
    }
}

void CMainView::ApplyAppearance(const CLogViewAppearance& appearance)
{
    m_log->ApplyAppearance(appearance);
}

void CMainView::ApplyInputBarTheme(const CInputBarTheme& theme)
{
    m_inputTheme = theme;
    m_input->setFont(MakeViewFont(theme.font, logicalDpiY()));
    QPalette palette = m_input->palette();
    if (const QColor text = ToQColor(theme.textColor); text.isValid())
        palette.setColor(QPalette::Text, text);
    if (const QColor back = ToQColor(theme.backColor); back.isValid())
        palette.setColor(QPalette::Base, back);
    m_input->setPalette(palette);
    LayOut();
    update();
}

void CMainView::LayOut()
{
    const int h = QFontMetrics(m_input->font()).height();
    m_log->setGeometry(0, 0, width(), std::max(0, height() - h - 4));
    m_input->setGeometry(2, height() - h - 2, std::max(0, width() - 4), h);
}

QRect CMainView::InputFrame() const
{
    return m_input->geometry().adjusted(-1, -1, 1, 1);
}

void CMainView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayOut();
}

void CMainView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& system = palette();
    QColor text = ToQColor(m_inputTheme.textColor);
    QColor back = ToQColor(m_inputTheme.backColor);
    if (!text.isValid())
        text = system.color(QPalette::Text);
    if (!back.isValid())
        back = system.color(QPalette::Base);
    QColor outer = text;
    if (text == system.color(QPalette::Text) && back == system.color(QPalette::Base))
        outer = system.color(QPalette::Shadow);
    const QRect inner = InputFrame();
    painter.setPen(back);
    painter.drawRect(inner.adjusted(0, 0, -1, -1));
    painter.setPen(outer);
    painter.drawRect(inner.adjusted(-1, -1, 0, 0));
}

bool CMainView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_input && event->type() == QEvent::KeyPress)
        return HandleInputKey(static_cast<QKeyEvent*>(event));
    if (event->type() == QEvent::ContextMenu && (watched == m_input || watched == m_log->viewport())) {
        auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        auto* widget = static_cast<QWidget*>(watched);
        QPoint point = menuEvent->pos();
        if (menuEvent->reason() == QContextMenuEvent::Keyboard)
            point = QPoint(0, widget->height() - 1);
        QMenu* menu = watched == m_input ? InputContextMenu() : LogContextMenuAt(point);
        ShowMenu(menu, widget->mapToGlobal(point));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CMainView::ShowMenu(QMenu* menu, QPoint global)
{
    if (menu != nullptr)
        menu->exec(global);
}

QMenu* CMainView::LogContextMenuAt(QPoint point)
{
    m_menu.reset();
    if (m_host == nullptr)
        return nullptr;
    m_log->setFocus(Qt::MouseFocusReason);
    CTextPosition position;
    const int marks = m_log->HitTest(point, position);
    if (marks & MarkLink) {
        m_log->SelectSpan(position, MarkLink);
        m_menu = MakeLinkMenu(*m_host);
        return m_menu.get();
    }
    if ((marks & MarkNickSpan) && m_userList != nullptr) {
        const QString nick = StripControlCodes(m_log->GetRunTextAt(position, MarkNickSpan));
        const std::vector<CUserListRow>& rows = m_userList->Rows();
        for (size_t row = 0; row < rows.size(); ++row) {
            if (rows[row].nick == nick) {
                m_host->SelectUserRow(int(row));
                m_log->SelectSpan(position, MarkNickSpan);
                return m_host->UserMenu();
            }
        }
    }
    IMainViewHost* host = m_host;
    m_menu = BuildItemPopupMenu(m_settings.popupMenu, *host,
                                [host](const QString& path) { return host->MainMenuCommand(path); });
    return m_menu.get();
}

QMenu* CMainView::InputContextMenu()
{
    return m_host != nullptr ? m_host->EditMenu() : nullptr;
}

void CMainView::CopySelectionIfAuto()
{
    if (m_settings.logView.autoCopy == 0 || m_host == nullptr)
        return;
    const QString text = m_log->GetSelectedText();
    if (!text.isEmpty())
        m_host->CopyToClipboard(text);
}
