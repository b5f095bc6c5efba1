#pragma once

#include "app/ui_update/update_ui.h"
#include "core/popup_menu_item.h"
#include "core/settings/window_layout_settings.h"
#include "macro/editors/editable_rows.h"
#include "macro/editors/editor_control_updates.h"
#include "macro/editors/editor_services.h"

#include <QDialog>

#include <memory>
#include <vector>

class CModelessWindows;
class QTreeWidget;

// The popup-menu editor (dialog 266, modeless): a row per entry (depth, caption, command, target,
// information) with New, Edit, Copy, Delete, Level, Up and Down. OK replaces the popup menu with the
// rows; OK and Cancel keep the window's rectangle and column widths in its layout and close it, which
// deletes it.
class CMenuEditDlg : public QDialog, public CUpdateUIEx<CMenuEditDlg>
{
    Q_OBJECT

public:
    // The list, the layout and the registry (may be null) must outlive the dialog.
    CMenuEditDlg(std::vector<CPopupMenuItem>& popupMenu, CWindowLayout& layout, CEditorServices services,
                 CModelessWindows* modeless, QWidget* parent = nullptr);
    ~CMenuEditDlg() override;

    static const CUpdateUiRange<CMenuEditDlg>* GetUpdateUiMap();

    const CEditableRows<CPopupMenuItem>& Rows() const { return m_rows; }
    QTreeWidget* List() const { return m_list; }
    void SelectRow(int row);

    // The buttons: 1 OK, 2 Cancel, 2071 New to 2077 Down.
    void OnCommand(int id);

    void accept() override;
    void reject() override;

private:
    void OnUpdateUi(std::uint16_t id);
    void Refresh();

    std::vector<CPopupMenuItem>& m_popupMenu;
    CWindowLayout& m_layout;
    CEditorServices m_services;
    CModelessWindows* m_modeless;
    CEditableRows<CPopupMenuItem> m_rows;
    QTreeWidget* m_list;
    std::unique_ptr<CEditorControlUpdates> m_updates;
};
