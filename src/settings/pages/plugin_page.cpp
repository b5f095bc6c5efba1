#include "settings/pages/plugin_buttons.h"
#include "settings/pages/settings_pages.h"
#include "settings/sheet/property_page.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("プラグイン");
constexpr int kSettingsButton = 0;
constexpr int kInformationButton = 1;

// The loaded plugins, one line each, with the buttons that open a plugin's own settings and
// information; both buttons need a chosen line.
class CPluginPage : public CPropertyPage
{
public:
    explicit CPluginPage(IPluginButtons* plugins) : CPropertyPage(263, kCaption), m_plugins(plugins)
    {
        m_list = new QListWidget;
        m_list->setObjectName(QStringLiteral("1980"));
        m_list->viewport()->installEventFilter(this);
        m_settings = new QPushButton(QStringLiteral("プラグインの設定(&S)..."));
        m_settings->setObjectName(QStringLiteral("1981"));
        m_information = new QPushButton(QStringLiteral("プラグインの情報(&A)..."));
        m_information->setObjectName(QStringLiteral("1982"));

        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        buttons->addWidget(m_settings);
        buttons->addWidget(m_information);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_list, 1);
        layout->addLayout(buttons);

        connect(m_list, &QListWidget::itemSelectionChanged, this, &CPluginPage::UpdateButtons);
        connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { Press(kSettingsButton); });
        connect(m_settings, &QPushButton::clicked, this, [this] { Press(kSettingsButton); });
        connect(m_information, &QPushButton::clicked, this, [this] { Press(kInformationButton); });
        UpdateButtons();
    }

    void Initialize() override
    {
        if (m_plugins == nullptr)
            return;
        for (std::size_t i = 0; i < m_plugins->PluginCount(); ++i)
            m_list->addItem(m_plugins->DisplayText(i));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A click below the last line chooses none.
        if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonPress) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton && m_list->itemAt(mouse->position().toPoint()) == nullptr) {
                m_list->clearSelection();
                m_list->setCurrentItem(nullptr);
                return true;
            }
        }
        return CPropertyPage::eventFilter(watched, event);
    }

private:
    int SelectedLine() const
    {
        const auto selected = m_list->selectedItems();
        return selected.isEmpty() ? -1 : m_list->row(selected.first());
    }

    void UpdateButtons()
    {
        const bool chosen = SelectedLine() >= 0;
        m_settings->setEnabled(chosen);
        m_information->setEnabled(chosen);
    }

    void Press(int button)
    {
        const int line = SelectedLine();
        if (m_plugins == nullptr || line < 0)
            return;
        m_plugins->PressPluginButton(static_cast<std::size_t>(line), reinterpret_cast<void*>(window()->winId()),
                                     button);
    }

    IPluginButtons* m_plugins;
    QListWidget* m_list;
    QPushButton* m_settings;
    QPushButton* m_information;
};

} // namespace

CSheetPage PluginSheetPage(IPluginButtons* plugins)
{
    return {kCaption, [plugins] { return std::make_unique<CPluginPage>(plugins); }};
}
