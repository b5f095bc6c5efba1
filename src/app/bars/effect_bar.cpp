#include "app/bars/effect_bar.h"

#include "app/bars/bar_tool_bar.h"
#include "app/bars/effect_colors.h"
#include "app/controls/image_strip.h"
#include "app/controls/tool_bar_resources.h"
#include "app/ui_update/update_rules.h"
#include "res/string_table.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace {

constexpr unsigned kEffectBarTexts = 61469;
constexpr int kSwatchImage = 5;

struct CEffectButton
{
    std::uint16_t command;
    const char* name; // the command's key name, where it has one
    int image;
    bool dropDown;
    bool showText;
};

constexpr CEffectButton kButtons[] = {
    {kEffectBold, "Edit.EffectBold", 0, false, false},
    {kEffectUnderline, "Edit.EffectUnderline", 1, false, false},
    {kEffectReverse, "Edit.EffectRebirth", 2, false, false},
    {kEffectStop, "Edit.EffectReset", 3, false, false},
    {0, nullptr, 0, false, false},
    {kEffectTextColor, "EffectBar.TextColor", kSwatchImage, true, true},
    {kEffectBackColor, "EffectBar.BackColor", kSwatchImage, true, true},
    {kEffectApplyColor, "EffectBar.ApplyColor", 4, false, true},
};

} // namespace

const CUpdateUiRange<CEffectBar>* CEffectBar::GetUpdateUiMap()
{
    static const CUpdateUiRange<CEffectBar> map[] = {
        {kEffectBold, kEffectBackColor, kUpdUiMenu, &CEffectBar::OnUpdateUi},
        {kUpdUiEndId, kUpdUiEndId, 0, nullptr},
    };
    return map;
}

CEffectBar::CEffectBar(QLineEdit* input, QWidget* parent) : QWidget(parent), m_input(input)
{
    setObjectName(QStringLiteral("219"));
    m_images = LoadBitmapImages(kEffectBarBitmap, 16, qRgb(255, 0, 255));

    m_toolBar = new CBarToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("1320"));
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);

    const QStringList texts = LoadResourceString(kEffectBarTexts).split(u',', Qt::SkipEmptyParts);
    int piece = 0;
    for (const CEffectButton& button : kButtons) {
        if (button.command == 0) {
            m_toolBar->addSeparator();
            continue;
        }
        const QString text = piece < texts.size() ? texts[piece] : QString();
        ++piece;
        QAction* action = m_toolBar->addAction(text);
        action->setObjectName(QString::fromLatin1(button.name));
        action->setProperty("commandId", unsigned(button.command));
        action->setToolTip(text);
        if (button.image < m_images.size())
            action->setIcon(QIcon(m_images[button.image]));
        auto* toolButton = qobject_cast<QToolButton*>(m_toolBar->widgetForAction(action));
        if (toolButton && button.showText)
            toolButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        if (button.dropDown) {
            QMenu* menu = MakeColorMenu(button.command);
            if (toolButton) {
                toolButton->setMenu(menu);
                toolButton->setPopupMode(QToolButton::InstantPopup);
            }
        } else {
            const std::uint16_t command = button.command;
            connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
        }
    }

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_toolBar, 1);

    m_toolBarTarget = std::make_unique<CToolBarUpdateTarget>(*m_toolBar);
    UIAddToolBar(m_toolBarTarget.get());
    m_idleHook = new CUpdateUiIdleHook([this] { RunIdlePass(); }, this);
}

CEffectBar::~CEffectBar()
{
    delete m_idleHook;
    UIRemoveToolBar(m_toolBarTarget.get());
}

QMenu* CEffectBar::MakeColorMenu(std::uint16_t button)
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("EffectBar"));
    const int size = style()->pixelMetric(QStyle::PM_SmallIconSize);
    const QColor frame = palette().color(QPalette::WindowText);
    int index = 0;
    for (const CEffectColor& color : EffectColors()) {
        QAction* action = menu->addAction(QString::fromUtf16(color.text));
        action->setProperty("commandId", unsigned(color.command));
        action->setIcon(QIcon(QPixmap::fromImage(MakeColorSwatch(ToQColor(color.swatch), frame, size, index == 0))));
        action->setIconVisibleInMenu(true);
        const int chosen = index++;
        connect(action, &QAction::triggered, this, [this, button, chosen] { SetColorIndex(button, chosen); });
    }
    (button == kEffectTextColor ? m_textColorMenu : m_backColorMenu) = menu;
    return menu;
}

QMenu* CEffectBar::ColorMenu(std::uint16_t button) const
{
    return button == kEffectTextColor ? m_textColorMenu : button == kEffectBackColor ? m_backColorMenu : nullptr;
}

QAction* CEffectBar::Action(std::uint16_t command) const
{
    for (QAction* action : m_toolBar->actions()) {
        if (ActionCommandId(action) == command)
            return action;
    }
    return nullptr;
}

void CEffectBar::SetColorIndex(std::uint16_t button, int index)
{
    if (index < 0 || index >= kEffectColorCount)
        return;
    if (button == kEffectTextColor)
        m_textColorIndex = index;
    else if (button == kEffectBackColor)
        m_backColorIndex = index;
    else
        return;
    QAction* action = Action(button);
    if (action && kSwatchImage + index < m_images.size())
        action->setIcon(QIcon(m_images[kSwatchImage + index]));
}

void CEffectBar::OnCommand(std::uint16_t command)
{
    if (command < kEffectBold || command > kEffectApplyColor || !m_input)
        return;
    QLineEdit* edit = m_input;
    // A command that the bar shows disabled does nothing when it comes from the frame's keys either.
    if (!EffectBarEnabled(command, edit->hasSelectedText(), m_textColorIndex)) {
        edit->setFocus(Qt::OtherFocusReason);
        return;
    }
    CEditText before;
    before.text = edit->text();
    if (edit->hasSelectedText()) {
        before.selectionStart = edit->selectionStart();
        before.selectionEnd = edit->selectionEnd();
    } else {
        before.selectionStart = before.selectionEnd = edit->cursorPosition();
    }
    const CEditText after = InsertEffectTag(before, command, m_textColorIndex, m_backColorIndex);
    if (after != before) {
        // One undoable insert in place of the selection.
        const int removed = before.selectionEnd - before.selectionStart;
        const int inserted = int(after.text.size() - before.text.size()) + removed;
        edit->insert(after.text.mid(before.selectionStart, inserted));
        if (after.selectionEnd > after.selectionStart)
            edit->setSelection(after.selectionStart, after.selectionEnd - after.selectionStart);
        else
            edit->setCursorPosition(after.selectionStart);
    }
    edit->setFocus(Qt::OtherFocusReason);
}

void CEffectBar::OnUpdateUi(std::uint16_t id)
{
    const bool selection = m_input && m_input->hasSelectedText();
    UIEnable(id, EffectBarEnabled(id, selection, m_textColorIndex));
}
