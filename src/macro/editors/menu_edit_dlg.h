#pragma once

#include "core/popup_menu_item.h"
#include "macro/editors/rows_editor_window.h"

#include <vector>

// The popup-menu editor (dialog 266, modeless): a row per entry (depth, caption, command, target,
// information) with New, Edit, Copy, Delete, Level, Up and Down (buttons 2071 to 2077). OK replaces the
// popup menu with the rows; OK and Cancel keep the window's rectangle and column widths in its layout
// and close it, which deletes it.
class CMenuEditDlg : public CRowsEditorWindow<CMenuEditDlg, CPopupMenuItem>
{
    Q_OBJECT

public:
    // The list, the layout and the registry (may be null) must outlive the dialog.
    CMenuEditDlg(std::vector<CPopupMenuItem>& popupMenu, CWindowLayout& layout, CEditorServices services,
                 CModelessWindows* modeless, QWidget* parent = nullptr);

    static const CUpdateUiRange<CMenuEditDlg>* GetUpdateUiMap();

    void accept() override;
    void reject() override;

private:
    void AddListItem(const CPopupMenuItem& entry) override;
    bool RunOwnCommand(int id) override;

    std::vector<CPopupMenuItem>& m_popupMenu;
};
