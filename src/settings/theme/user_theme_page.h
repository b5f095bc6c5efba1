#pragma once

#include "settings/sheet/property_page.h"
#include "settings/theme/theme_page_services.h"
#include "view/list_themes.h"
#include "view/theme_page.h"

class QCheckBox;
class QListWidget;

// The user list's look: the font, the colour pairs of its nine rows, the other icon strip, and a
// preview list with one row each.
class CUserThemePage final : public CPropertyPage, public IThemePage
{
    Q_OBJECT
public:
    static constexpr int kDialogId = 260;
    static constexpr int kPreviewLevel = 4; // the level whose picture every preview row shows

    explicit CUserThemePage(CThemePageServices& services, QWidget* parent = nullptr);

    CUserListTheme& WorkingCopy() { return m_copy; }
    QListWidget* Preview() const { return m_preview; }
    QCheckBox* OtherStripBox() const { return m_otherStrip; }
    // The picture the preview rows show now.
    QPixmap PreviewIcon() const;

    void Initialize() override;
    void Apply() override;
    void UpdatePreview() override;

private:

    CThemePageServices& m_services;
    CUserListTheme m_copy;
    QCheckBox* m_otherStrip;
    QListWidget* m_preview;
};
