#include "settings/theme/format_theme_page.h"

#include "res/string_table.h"
#include "settings/theme/format_dlg.h"
#include "settings/theme/format_rows.h"
#include "settings/theme/theme_page_widgets.h"
#include "view/theme.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr unsigned kColumnTitles = 61453;
constexpr unsigned kMark = 61432;
constexpr int kColumnWidths[] = {110, 45, 45, 180};

} // namespace

CFormatThemePage::CFormatThemePage(CThemePageServices& services, QWidget* parent)
    : CPropertyPage(kDialogId, QStringLiteral("表示テーマ\\メッセージ"), parent), m_services(services),
      m_list(new QTreeWidget), m_edit(MakeIdButton(1891, QStringLiteral("編集(&E)...")))
{
    m_list->setObjectName(QStringLiteral("1890"));
    m_list->setRootIsDecorated(false);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setUniformRowHeights(true);
    m_list->setHeaderLabels(LoadResourceString(kColumnTitles).split(u','));
    for (int column = 0; column < 4; ++column)
        m_list->setColumnWidth(column, kColumnWidths[column]);
    m_list->headerItem()->setTextAlignment(kMainLogColumn, Qt::AlignCenter);
    m_list->headerItem()->setTextAlignment(kEventLogColumn, Qt::AlignCenter);
    for (int row = 0; row < kStoredEventFormatCount; ++row) {
        auto* item = new QTreeWidgetItem(m_list);
        item->setText(0, EventFormatLabel(row));
        item->setTextAlignment(kMainLogColumn, Qt::AlignCenter);
        item->setTextAlignment(kEventLogColumn, Qt::AlignCenter);
    }
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_edit);
    bottom->addWidget(new QLabel(QStringLiteral("※項目をダブルクリック、スペースキーで編集できます")));
    bottom->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(bottom);

    connect(m_edit, &QPushButton::clicked, this, [this] { EditSelectedRow(); });
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (m_edit->isEnabled())
            EditSelectedRow();
    });
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this] { UpdateEditButton(); });
    UpdateEditButton();
}

void CFormatThemePage::Initialize()
{
    m_copy = FormatPageCopy(m_services.running.format);
    UpdatePreview();
}

void CFormatThemePage::Apply()
{
    ApplyFormatPageCopy(m_copy, m_services.running.format);
}

void CFormatThemePage::UpdatePreview()
{
    for (int row = 0; row < kStoredEventFormatCount; ++row)
        FillRow(row);
}

void CFormatThemePage::FillRow(int row)
{
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    const CEventFormat& record = m_copy.records[static_cast<size_t>(row)];
    const QString mark = LoadResourceString(kMark);
    item->setText(kMainLogColumn, FormatRowHasColumn(row, kMainLogColumn) && record.showMainLog ? mark : QString());
    item->setText(kEventLogColumn, FormatRowHasColumn(row, kEventLogColumn) && record.showEventLog ? mark : QString());
    item->setText(3, record.format);
}

void CFormatThemePage::UpdateEditButton()
{
    m_edit->setEnabled(m_list->currentItem() != nullptr && m_list->currentItem()->isSelected());
}

void CFormatThemePage::EditSelectedRow()
{
    QTreeWidgetItem* item = m_list->currentItem();
    if (item == nullptr)
        return;
    const int row = m_list->indexOfTopLevelItem(item);
    CEventFormat& record = m_copy.records[static_cast<size_t>(row)];
    CFormatDlg dialog(row, FormatEditorCheckValue(m_copy, row, kMainLogColumn),
                      FormatEditorCheckValue(m_copy, row, kEventLogColumn), record.format, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    record.format = dialog.Format();
    if (FormatRowHasColumn(row, kMainLogColumn))
        record.showMainLog = dialog.ShowMainLog() ? 1 : 0;
    if (FormatRowHasColumn(row, kEventLogColumn))
        record.showEventLog = dialog.ShowEventLog() ? 1 : 0;
    FillRow(row);
}

void CFormatThemePage::ToggleCell(int row, int column)
{
    if (ToggleFormatMark(m_copy, row, column))
        FillRow(row);
}

bool CFormatThemePage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        UpdateEditButton();
        if (m_edit->isEnabled())
            EditSelectedRow();
        return true;
    }
    if (watched == m_list->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            const QModelIndex index = m_list->indexAt(mouse->position().toPoint());
            if (index.isValid())
                ToggleCell(index.row(), index.column());
            return true;
        }
    }
    return CPropertyPage::eventFilter(watched, event);
}
