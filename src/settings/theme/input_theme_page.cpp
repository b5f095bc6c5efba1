#include "settings/theme/input_theme_page.h"

#include "res/string_table.h"
#include "settings/theme/theme_page_widgets.h"
#include "settings/theme/theme_pickers.h"
#include "view/log_view/qt_text_measurer.h"
#include "view/theme.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr unsigned kPreviewText = 61411;

} // namespace

CInputThemePage::CInputThemePage(CThemePageServices& services, QWidget* parent)
    : CPropertyPage(kDialogId, QStringLiteral("表示テーマ\\入力バー"), parent), m_services(services),
      m_preview(new CColorCtrl<QLineEdit>())
{
    auto* buttons = new QHBoxLayout;
    auto* font = MakeIdButton(1810, QStringLiteral("フォント変更..."));
    auto* text = MakeIdButton(1811, QStringLiteral("文字色..."));
    auto* back = MakeIdButton(1812, QStringLiteral("背景色..."));
    buttons->addWidget(font);
    buttons->addWidget(text);
    buttons->addWidget(back);
    buttons->addStretch(1);
    m_preview->setObjectName(QStringLiteral("1813"));
    m_preview->setReadOnly(true);
    m_preview->setText(LoadResourceString(kPreviewText));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_preview);
    layout->addStretch(1);
    connect(font, &QPushButton::clicked, this, [this] { ChooseFont(); });
    connect(text, &QPushButton::clicked, this, [this] { ChooseColor(m_copy.textColor); });
    connect(back, &QPushButton::clicked, this, [this] { ChooseColor(m_copy.backColor); });
}

void CInputThemePage::Initialize()
{
    m_copy = m_services.running.inputBar;
    UpdatePreview();
}

void CInputThemePage::Apply()
{
    m_services.running.inputBar = m_copy;
}

void CInputThemePage::UpdatePreview()
{
    m_preview->SetFont(MakeViewFont(m_copy.font, logicalDpiY(), JapaneseFallbackFamily()), false);
    m_preview->SetTextColor(m_copy.textColor, false);
    m_preview->SetBackColor(m_copy.backColor, true);
}

void CInputThemePage::ChooseFont()
{
    if (PickFont(m_services.pickers, this, m_copy.font))
        UpdatePreview();
}

void CInputThemePage::ChooseColor(ColorRef& color)
{
    if (PickColor(m_services.pickers, this, color))
        UpdatePreview();
}
