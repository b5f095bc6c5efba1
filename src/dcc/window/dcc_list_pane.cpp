#include "dcc/window/dcc_list_pane.h"

#include "app/controls/tool_bar_creator.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

CDccListPane::CDccListPane(QWidget* parent, unsigned toolBarResource, int controlId, const QStringList& columns,
                           const std::vector<CCommand>& commands, const std::vector<std::uint16_t>& menuCommands,
                           std::function<void(std::uint16_t)> run)
    : QWidget(parent)
{
    for (const CCommand& command : commands) {
        auto* action = new QAction(command.text, this);
        action->setObjectName(command.keyName);
        action->setProperty("commandId", unsigned(command.id));
        const std::uint16_t id = command.id;
        connect(action, &QAction::triggered, this, [run, id] { run(id); });
        m_actions[command.id] = action;
    }

    m_toolBar = CreateToolBarFromResource(this, toolBarResource, false, Qt::ToolButtonTextOnly, controlId, this);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QString::number(controlId + 1));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setAllColumnsShowFocus(true);
    m_list->setColumnCount(int(columns.size()));
    m_list->setHeaderLabels(columns);
    m_list->header()->setStretchLastSection(false);
    m_list->setContextMenuPolicy(Qt::DefaultContextMenu);
    m_list->viewport()->installEventFilter(this);
    m_list->installEventFilter(this);

    m_menu = std::make_unique<QMenu>();
    for (const std::uint16_t id : menuCommands) {
        if (id == 0)
            m_menu->addSeparator();
        else if (QAction* action = CommandAction(id))
            m_menu->addAction(action);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (m_toolBar)
        layout->addWidget(m_toolBar);
    layout->addWidget(m_list);
}

CDccListPane::~CDccListPane() = default;

QAction* CDccListPane::CommandAction(std::uint16_t commandId)
{
    const auto found = m_actions.find(commandId);
    return found == m_actions.end() ? nullptr : found->second;
}

void CDccListPane::SyncRows(const std::vector<std::uint64_t>& ids)
{
    bool same = int(ids.size()) == m_list->topLevelItemCount();
    for (int row = 0; same && row < int(ids.size()); ++row)
        same = m_list->topLevelItem(row)->data(0, kIdRole).toULongLong() == ids[std::size_t(row)];
    if (same)
        return;
    const std::vector<std::uint64_t> selected = SelectedIds();
    std::map<std::uint64_t, QTreeWidgetItem*> kept;
    while (m_list->topLevelItemCount() > 0) {
        QTreeWidgetItem* item = m_list->takeTopLevelItem(0);
        const std::uint64_t id = item->data(0, kIdRole).toULongLong();
        if (std::find(ids.begin(), ids.end(), id) != ids.end())
            kept[id] = item;
        else
            delete item;
    }
    for (const std::uint64_t id : ids) {
        QTreeWidgetItem*& item = kept[id];
        if (item == nullptr) {
            item = new QTreeWidgetItem();
            item->setData(0, kIdRole, QVariant::fromValue<qulonglong>(id));
        }
        m_list->addTopLevelItem(item);
    }
    m_items = std::move(kept);
    SelectIds(selected);
}

void CDccListPane::SetRow(std::uint64_t id, const QStringList& texts, int stateImage)
{
    const auto found = m_items.find(id);
    if (found == m_items.end())
        return;
    QTreeWidgetItem* item = found->second;
    for (int column = 0; column < texts.size() && column < m_list->columnCount(); ++column)
        if (item->text(column) != texts[column])
            item->setText(column, texts[column]);
    if (item->data(0, kStateImageRole).toInt() != stateImage)
        item->setData(0, kStateImageRole, stateImage);
}

std::vector<std::uint64_t> CDccListPane::SelectedIds() const
{
    std::vector<std::uint64_t> ids;
    for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = m_list->topLevelItem(row);
        if (item->isSelected())
            ids.push_back(item->data(0, kIdRole).toULongLong());
    }
    return ids;
}

void CDccListPane::SelectIds(const std::vector<std::uint64_t>& ids)
{
    for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = m_list->topLevelItem(row);
        const bool wanted = std::find(ids.begin(), ids.end(), item->data(0, kIdRole).toULongLong()) != ids.end();
        if (item->isSelected() != wanted)
            item->setSelected(wanted);
    }
}

std::vector<int> CDccListPane::ColumnWidths() const
{
    std::vector<int> widths;
    for (int column = 0; column < m_list->columnCount(); ++column)
        widths.push_back(m_list->columnWidth(column));
    return widths;
}

void CDccListPane::SetColumnWidths(const std::vector<int>& widths)
{
    for (int column = 0; column < m_list->columnCount() && column < int(widths.size()); ++column)
        m_list->setColumnWidth(column, widths[std::size_t(column)]);
}

bool CDccListPane::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ContextMenu && (watched == m_list || watched == m_list->viewport())) {
        auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        if (menuEvent->reason() == QContextMenuEvent::Keyboard) {
            const QRect row = m_list->visualItemRect(m_list->currentItem());
            ShowContextMenu(m_list->viewport()->mapToGlobal(row.isValid() ? row.bottomLeft() : QPoint()));
        } else {
            ShowContextMenu(menuEvent->globalPos());
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CDccListPane::ShowContextMenu(const QPoint& position)
{
    if (SelectedIds().empty())
        return;
    m_menu->popup(position);
}
