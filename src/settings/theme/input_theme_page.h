#pragma once

#include "app/controls/color_ctrl.h"
#include "settings/sheet/property_page.h"
#include "settings/theme/theme_page_services.h"
#include "view/list_themes.h"
#include "view/theme_page.h"

#include <QLineEdit>

// The input bar's font and colours, with a preview edit.
class CInputThemePage final : public CPropertyPage, public IThemePage
{
    Q_OBJECT
public:
    static constexpr int kDialogId = 258;

    explicit CInputThemePage(CThemePageServices& services, QWidget* parent = nullptr);

    CInputBarTheme& WorkingCopy() { return m_copy; }
    CColorCtrl<QLineEdit>* Preview() const { return m_preview; }

    void Initialize() override;
    void Apply() override;
    void UpdatePreview() override;

private:
    void ChooseFont();
    void ChooseColor(ColorRef& color);

    CThemePageServices& m_services;
    CInputBarTheme m_copy;
    CColorCtrl<QLineEdit>* m_preview;
};
