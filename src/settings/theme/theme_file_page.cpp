#include "settings/theme/theme_file_page.h"

#include "app/frame/frame_services.h"
#include "res/string_table.h"
#include "settings/theme/theme_file_list.h"
#include "settings/theme/theme_page_widgets.h"
#include "view/log_view/beeper.h"
#include "view/theme.h"

#include <QFile>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

constexpr unsigned kOverwriteQuestion = 61510;
constexpr unsigned kDeleteQuestion = 61511;
constexpr int kMaxNameUnits = 260;

} // namespace

CThemePage::CThemePage(CThemePageServices& services, std::function<CThemeWorkingCopies()> copies, QWidget* parent)
    : CPropertyPage(kDialogId, QStringLiteral("表示テーマ"), parent), m_services(services), m_copies(std::move(copies)),
      m_name(new QLineEdit), m_list(new QListWidget),
      m_save(MakeIdButton(1752, QStringLiteral("テーマを保存する(&S)"))),
      m_load(MakeIdButton(1753, QStringLiteral("テーマを読み込む(&R)"))),
      m_loadLook(MakeIdButton(1754, QStringLiteral("フォント/色設定のみ読込(&C)"))),
      m_loadFormats(MakeIdButton(1755, QStringLiteral("メッセージ書式のみ読込(&M)"))),
      m_delete(MakeIdButton(1756, QStringLiteral("テーマを削除する(&D)...")))
{
    m_name->setObjectName(QStringLiteral("1750"));
    m_name->setMaxLength(kMaxNameUnits);
    m_list->setObjectName(QStringLiteral("1751"));
    auto* nameLabel = new QLabel(QStringLiteral("現在のテーマ名(&N)"));
    nameLabel->setBuddy(m_name);
    auto* listLabel = new QLabel(QStringLiteral("テーマ一覧(&L)"));
    listLabel->setBuddy(m_list);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {m_save, m_load, m_loadLook, m_loadFormats, m_delete})
        buttons->addWidget(button);
    buttons->addStretch(1);
    auto* grid = new QGridLayout(this);
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(m_name, 1, 0);
    grid->addWidget(listLabel, 2, 0);
    grid->addWidget(m_list, 3, 0);
    grid->addLayout(buttons, 3, 1);
    grid->setRowStretch(3, 1);

    connect(m_list, &QListWidget::currentRowChanged, this, [this] {
        if (m_list->currentItem() != nullptr && m_list->currentItem()->isSelected())
            m_name->setText(m_list->currentItem()->text());
        UpdateButtons();
    });
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { Load(EThemeLoadPart::Everything); });
    connect(m_name, &QLineEdit::textChanged, this, [this] { UpdateButtons(); });
    connect(m_save, &QPushButton::clicked, this, [this] { Save(); });
    connect(m_load, &QPushButton::clicked, this, [this] { Load(EThemeLoadPart::Everything); });
    connect(m_loadLook, &QPushButton::clicked, this, [this] { Load(EThemeLoadPart::FontsAndColours); });
    connect(m_loadFormats, &QPushButton::clicked, this, [this] { Load(EThemeLoadPart::FormatsOnly); });
    connect(m_delete, &QPushButton::clicked, this, [this] { Delete(); });
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
}

QPushButton* CThemePage::Button(int id) const
{
    for (QPushButton* button : {m_save, m_load, m_loadLook, m_loadFormats, m_delete}) {
        if (button->objectName() == QString::number(id))
            return button;
    }
    return nullptr;
}

void CThemePage::Initialize()
{
    m_list->clear();
    m_list->addItems(ThemeListEntries(m_services.paths));
    UpdateButtons();
}

QStringList CThemePage::Entries() const
{
    QStringList entries;
    for (int row = 0; row < m_list->count(); ++row)
        entries.append(m_list->item(row)->text());
    return entries;
}

QString CThemePage::SelectedEntry() const
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    return selected.isEmpty() ? QString() : selected.front()->text();
}

void CThemePage::UpdateButtons()
{
    const bool named = IsThemeFileName(m_name->text());
    const bool selected = !m_list->selectedItems().isEmpty();
    m_save->setEnabled(named);
    m_delete->setEnabled(named);
    m_load->setEnabled(selected);
    m_loadLook->setEnabled(selected);
    m_loadFormats->setEnabled(selected);
}

void CThemePage::Save()
{
    const QString name = m_name->text();
    const QString path = IsThemeFileName(name) ? ThemeFilePath(name, m_services.paths) : QString();
    const CThemeWorkingCopies copies = m_copies();
    if (path.isEmpty() || !copies.IsComplete())
        return;
    if (QFile::exists(path) && !m_services.questions.AskYesNo(this, LoadResourceString(kOverwriteQuestion)))
        return;
    SaveThemeCopies(path, copies);
    int row = FindThemeEntry(Entries(), name);
    if (row < 0) {
        m_list->addItem(name);
        row = m_list->count() - 1;
    }
    m_list->setCurrentRow(row);
    UpdateButtons();
}

void CThemePage::Load(EThemeLoadPart part)
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    const CThemeWorkingCopies copies = m_copies();
    if (selected.isEmpty() || !copies.IsComplete())
        return;
    if (m_list->row(selected.front()) == 0) {
        ResetThemeCopies(copies, part);
    } else {
        const QString path = ThemeFilePath(selected.front()->text(), m_services.paths);
        if (path.isEmpty())
            return;
        LoadThemeCopies(path, copies, part);
    }
    m_services.beeper.Beep();
}

void CThemePage::Delete()
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    QListWidgetItem* item = selected.front();
    if (!IsDeletableThemeEntry(m_list->row(item), item->text())) {
        m_services.beeper.Beep();
        return;
    }
    if (!m_services.questions.AskYesNo(this, LoadResourceString(kDeleteQuestion)))
        return;
    const QString path = ThemeFilePath(item->text(), m_services.paths);
    if (!path.isEmpty())
        QFile::remove(path);
    delete m_list->takeItem(m_list->row(item));
    UpdateButtons();
}

bool CThemePage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        if (m_list->currentRow() > 0 && m_delete->isEnabled())
            Delete();
        return true;
    }
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && m_list->itemAt(mouse->position().toPoint()) == nullptr) {
            m_list->clearSelection();
            m_list->setCurrentRow(-1);
            UpdateButtons();
            return true;
        }
    }
    return CPropertyPage::eventFilter(watched, event);
}
