#pragma once

#include "settings/sheet/property_page.h"
#include "settings/theme/theme_page_services.h"
#include "view/format_theme.h"
#include "view/theme_page.h"

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The event formats: one row per stored record with its label, the two marks and the text; a row is
// edited in CFormatDlg, a mark toggled by a right click on its cell.
class CFormatThemePage final : public CPropertyPage, public IThemePage
{
    Q_OBJECT
public:
    static constexpr int kDialogId = 261;

    explicit CFormatThemePage(CThemePageServices& services, QWidget* parent = nullptr);

    CFormatTheme& WorkingCopy() { return m_copy; }
    QTreeWidget* List() const { return m_list; }
    QPushButton* EditButton() const { return m_edit; }
    // The editor on the selected row (modal); the row takes its answers on OK.
    void EditSelectedRow();
    // A right click on a cell: toggles a mark the row has.
    void ToggleCell(int row, int column);

    void Initialize() override;
    void Apply() override;
    void UpdatePreview() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillRow(int row);
    void UpdateEditButton();

    CThemePageServices& m_services;
    CFormatTheme m_copy;
    QTreeWidget* m_list;
    QPushButton* m_edit;
};
