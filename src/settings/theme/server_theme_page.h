#pragma once

#include "settings/sheet/property_page.h"
#include "settings/theme/theme_page_services.h"
#include "view/list_themes.h"
#include "view/theme_page.h"

class QLineEdit;
class QTreeWidget;

// The server tree's look: the font, the colour pairs of the four item states, the two label formats,
// and a preview tree with one item per state.
class CServerThemePage final : public CPropertyPage, public IThemePage
{
    Q_OBJECT
public:
    static constexpr int kDialogId = 259;

    explicit CServerThemePage(CThemePageServices& services, QWidget* parent = nullptr);

    CChannelListTheme& WorkingCopy() { return m_copy; }
    QTreeWidget* Preview() const { return m_preview; }
    // The label a preview item shows for a state, from the edits' current texts.
    QString PreviewLabel(int state) const;

    void Initialize() override;
    void Apply() override;
    void UpdatePreview() override;

private:
    void ReadFormats();

    CThemePageServices& m_services;
    CChannelListTheme m_copy;
    QLineEdit* m_normalFormat;
    QLineEdit* m_unreadFormat;
    QTreeWidget* m_preview;
};
