#include "app/keys/hot_key_edit.h"
#include "app/util/ddx_error.h"
#include "core/settings/settings.h"
#include "core/util/key_names.h"
#include "settings/pages/lists/command_texts.h"
#include "settings/pages/settings_pages.h"
#include "settings/sheet/property_page.h"

#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("動作\\ショートカットキー");
constexpr int kRowData = Qt::UserRole;

int RowIndexOf(const QTreeWidgetItem* item)
{
    return item->data(0, kRowData).toInt() >> 16;
}

int KeyOf(const QTreeWidgetItem* item)
{
    return item->data(0, kRowData).toInt() & 0xFFFF;
}

void SetRow(QTreeWidgetItem* item, int index, int key)
{
    item->setData(0, kRowData, (index << 16) | (key & 0xFFFF));
    item->setText(1, HotKeyToText(key & 0xFFFF));
}

// The keys of the frame commands: one row a command, in the command table's order; a row's key is
// changed through the key field and the change button, refused when another row has that key.
class CHotKeyPage : public CPropertyPage
{
public:
    CHotKeyPage(CHotKeySettings& target, const CPageServices& services)
        : CPropertyPage(251, kCaption), m_target(target), m_errors(services.errors)
    {
        m_list = new QTreeWidget;
        m_list->setObjectName(QStringLiteral("1630"));
        m_list->setRootIsDecorated(false);
        m_list->setAllColumnsShowFocus(true);
        m_list->setHeaderLabels(LoadResourceString(61447).split(QLatin1Char(',')));
        m_list->setColumnWidth(0, 250);
        m_list->setColumnWidth(1, 130);
        m_list->header()->setSectionsClickable(true);
        m_list->header()->setSortIndicatorShown(true);
        m_list->installEventFilter(this);
        m_key = new CHotKeyEdit;
        m_key->setObjectName(QStringLiteral("1631"));
        m_change = new QPushButton(QStringLiteral("変更(&M)"));
        m_change->setObjectName(QStringLiteral("1632"));
        m_change->setEnabled(false);

        auto* keyLine = new QHBoxLayout;
        keyLine->addWidget(m_key, 1);
        keyLine->addWidget(m_change);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_list, 1);
        layout->addLayout(keyLine);

        connect(m_list, &QTreeWidget::itemSelectionChanged, this, &CHotKeyPage::OnSelectionChanged);
        connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { m_key->setFocus(); });
        connect(m_list->header(), &QHeaderView::sectionClicked, this,
                [this](int column) { m_list->sortItems(column, m_list->header()->sortIndicatorOrder()); });
        connect(m_change, &QPushButton::clicked, this, &CHotKeyPage::ChangeKey);
    }

    void Initialize() override
    {
        const auto rows = CommandKeyRows();
        for (int index = 0; index < kCommandKeyCount; ++index) {
            auto* item = new QTreeWidgetItem(m_list);
            item->setText(0, CommandText(rows[static_cast<size_t>(index)].commandId));
            SetRow(item, index, m_target.keys[static_cast<size_t>(index)]);
        }
    }

    void Apply() override
    {
        for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = m_list->topLevelItem(i);
            m_target.keys[static_cast<size_t>(RowIndexOf(item))] = KeyOf(item);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Space with the pointer over a row goes to the key field.
        if (watched == m_list && event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space &&
            m_list->itemAt(m_list->viewport()->mapFromGlobal(QCursor::pos())) != nullptr) {
            m_key->setFocus();
            return true;
        }
        return CPropertyPage::eventFilter(watched, event);
    }

private:
    QTreeWidgetItem* SelectedRow() const
    {
        const auto selected = m_list->selectedItems();
        return selected.isEmpty() ? nullptr : selected.first();
    }

    void OnSelectionChanged()
    {
        QTreeWidgetItem* row = SelectedRow();
        m_change->setEnabled(row != nullptr);
        if (row != nullptr)
            m_key->SetKeyCode(KeyOf(row));
    }

    void ChangeKey()
    {
        QTreeWidgetItem* row = SelectedRow();
        if (row == nullptr)
            return;
        const int key = m_key->KeyCode() & 0xFFFF;
        if (key != 0) {
            for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
                const QTreeWidgetItem* other = m_list->topLevelItem(i);
                if (other != row && KeyOf(other) == key) {
                    const CDdxErrorText text = MakeDdxErrorText(kDdxDuplicateSetting);
                    m_errors.ShowMessageBox(this, text.title, text.message);
                    return;
                }
            }
        }
        SetRow(row, RowIndexOf(row), key);
    }

    CHotKeySettings& m_target;
    IDdxErrorPresenter& m_errors;
    QTreeWidget* m_list;
    CHotKeyEdit* m_key;
    QPushButton* m_change;
};

} // namespace

CSheetPage HotKeySheetPage(CSettings& settings, const CPageServices& services)
{
    return {kCaption, [&settings, services] { return std::make_unique<CHotKeyPage>(settings.hotKey, services); }};
}
