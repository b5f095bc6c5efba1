#include "core/settings/settings.h"
#include "res/string_table.h"
#include "settings/pages/settings_pages.h"
#include "settings/pages/sound/in_place_combo.h"
#include "settings/pages/sound/sound_names.h"
#include "settings/sheet/field_exchange.h"
#include "settings/sheet/property_page.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("イベント\\サウンド");
constexpr unsigned kColumnTitles = 61454;
constexpr unsigned kEventNames = 61455;
constexpr int kFileColumn = 1;

// The sound of each event: a row an event, its file or system sound chosen in a drop-down list laid
// over the cell; a row's sound plays from the play button or a right click.
class CSoundPage : public CPropertyPage
{
public:
    CSoundPage(CSoundSettings& target, ISoundService& sounds, const QString& soundFolder)
        : CPropertyPage(244, kCaption), m_target(target), m_sounds(sounds), m_soundFolder(soundFolder),
          m_names(CSystemSoundNames::FromPlatform())
    {
        m_mute = new QCheckBox(QStringLiteral("離席状態のときはサウンドを再生しない(&M)"));
        m_mute->setObjectName(QStringLiteral("1931"));
        m_list = new QTreeWidget;
        m_list->setObjectName(QStringLiteral("1930"));
        m_list->setRootIsDecorated(false);
        m_list->setAllColumnsShowFocus(true);
        m_list->setHeaderLabels(LoadResourceString(kColumnTitles).split(QLatin1Char(',')));
        m_list->setColumnWidth(0, 140);
        m_list->setColumnWidth(1, 240);
        m_list->installEventFilter(this);
        m_list->viewport()->installEventFilter(this);
        m_play = new QPushButton(QStringLiteral("再生(&P)"));
        m_play->setObjectName(QStringLiteral("1932"));
        m_change = new QPushButton(QStringLiteral("変更(&C)"));
        m_change->setObjectName(QStringLiteral("1933"));

        auto* buttons = new QHBoxLayout;
        buttons->addWidget(new QLabel(QStringLiteral("※項目を右クリックで再生できます")), 1);
        buttons->addWidget(m_play);
        buttons->addWidget(m_change);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_mute);
        layout->addWidget(m_list, 1);
        layout->addLayout(buttons);

        connect(m_list, &QTreeWidget::itemSelectionChanged, this, &CSoundPage::UpdateButtons);
        connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { StartEdit(); });
        connect(m_play, &QPushButton::clicked, this, [this] { Play(SelectedRow()); });
        connect(m_change, &QPushButton::clicked, this, [this] { StartEdit(); });
        // Scrolling the list under the drop-down list takes the focus back, which ends the edit.
        for (QScrollBar* bar : {m_list->verticalScrollBar(), m_list->horizontalScrollBar()})
            connect(bar, &QScrollBar::valueChanged, this, [this] {
                if (m_combo != nullptr)
                    m_list->setFocus(Qt::MouseFocusReason);
            });
        UpdateButtons();
    }

    void Initialize() override
    {
        PutCheck(m_mute, m_target.muteOnAway);
        const QStringList events = LoadResourceString(kEventNames).split(QLatin1Char(','));
        for (int event = 0; event < kSoundEventCount; ++event) {
            auto* item = new QTreeWidgetItem(m_list);
            item->setText(0, events.value(event));
            item->setText(kFileColumn, m_names.Shown(m_target.files[static_cast<size_t>(event)]));
        }
    }

    void Apply() override
    {
        if (m_combo != nullptr)
            m_combo->EndEdit(true);
        m_target.muteOnAway = TakeCheck(m_mute);
        for (int event = 0; event < kSoundEventCount && event < m_list->topLevelItemCount(); ++event)
            m_target.files[static_cast<size_t>(event)] = m_names.Stored(m_list->topLevelItem(event)->text(kFileColumn));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_list && event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
            StartEdit();
            return true;
        }
        if (watched == m_list->viewport()) {
            const QEvent::Type type = event->type();
            // While the drop-down list is over a cell, a click or a wheel on the list takes the focus back.
            if (m_combo != nullptr && (type == QEvent::MouseButtonPress || type == QEvent::Wheel))
                m_list->setFocus(Qt::MouseFocusReason);
            if (type == QEvent::MouseButtonPress) {
                const auto* mouse = static_cast<QMouseEvent*>(event);
                if (mouse->button() == Qt::RightButton)
                    Play(m_list->itemAt(mouse->position().toPoint()));
            }
        }
        return CPropertyPage::eventFilter(watched, event);
    }

private:
    QTreeWidgetItem* SelectedRow() const
    {
        const auto selected = m_list->selectedItems();
        return selected.isEmpty() ? nullptr : selected.first();
    }

    void UpdateButtons()
    {
        QTreeWidgetItem* row = SelectedRow();
        m_change->setEnabled(row != nullptr);
        m_play->setEnabled(row != nullptr && !row->text(kFileColumn).isEmpty());
    }

    void Play(QTreeWidgetItem* row)
    {
        if (row != nullptr)
            PlayShownSound(row->text(kFileColumn), m_names, m_soundFolder, m_sounds);
    }

    void StartEdit()
    {
        QTreeWidgetItem* row = SelectedRow();
        if (row == nullptr || m_combo != nullptr)
            return;
        m_list->scrollToItem(row);
        m_combo = new CInPlaceCombo(m_list->viewport());
        const int index = m_list->indexOfTopLevelItem(row);
        connect(m_combo, &CInPlaceCombo::Finished, this, [this, index](const QString& text) {
            if (QTreeWidgetItem* edited = m_list->topLevelItem(index))
                edited->setText(kFileColumn, text);
            UpdateButtons();
        });
        QRect cell = m_list->visualItemRect(row);
        cell.setLeft(m_list->columnViewportPosition(kFileColumn));
        cell.setWidth(m_list->columnWidth(kFileColumn));
        m_combo->Start(cell, SoundChoices(m_soundFolder, m_names), row->text(kFileColumn));
    }

    CSoundSettings& m_target;
    ISoundService& m_sounds;
    QString m_soundFolder;
    CSystemSoundNames m_names;
    QCheckBox* m_mute;
    QTreeWidget* m_list;
    QPushButton* m_play;
    QPushButton* m_change;
    QPointer<CInPlaceCombo> m_combo;
};

} // namespace

CSheetPage SoundSheetPage(CSettings& settings, ISoundService& sounds, const QString& soundFolder)
{
    return {kCaption, [&settings, &sounds, soundFolder] {
                return std::make_unique<CSoundPage>(settings.sound, sounds, soundFolder);
            }};
}
