#pragma once

#include "app/ui_update/update_ui.h"
#include "app/util/modeless_windows.h"
#include "core/settings/window_layout_settings.h"
#include "macro/editors/editable_rows.h"
#include "macro/editors/editor_control_updates.h"
#include "macro/editors/editor_list_rows.h"
#include "macro/editors/editor_services.h"
#include "macro/editors/editor_widgets.h"
#include "macro/editors/row_buttons.h"

#include <QDialog>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTreeWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

// What sets one editor of rows apart from another in its window.
struct CRowsEditorParts
{
    QString dialogId;
    QString title;
    int listId;
    QStringList headings;
    CRowButtonIds buttons;
    std::span<const CEditorButton> commands; // OK and Cancel follow them
    QString note;
    QSize size; // before the saved rectangle places it
};

// The modeless window that the popup-menu editor and the macro editor share: the rows in a list beside
// their buttons, OK (1) and Cancel (2); double click, keys and buttons run the list commands, New and
// Edit through the modal editor of a row; the buttons follow the selection. It registers with the
// modeless windows (when given) once the editor starts it and deletes itself when closed. The editor
// (CRTP) fills the list's items and may add commands of its own.
template <typename Editor, typename Row> class CRowsEditorWindow : public QDialog, public CUpdateUIEx<Editor>
{
public:
    // The modal editor of one row among the services.
    using RowEditor = std::function<bool(QWidget* parent, Row& row)> CEditorServices::*;

    static constexpr int kOk = 1;
    static constexpr int kCancel = 2;

    ~CRowsEditorWindow() override
    {
        if (m_modeless != nullptr)
            m_modeless->Unregister(this);
    }

    const CEditableRows<Row>& Rows() const { return m_rows; }
    QTreeWidget* List() const { return m_list; }
    void SelectRow(int row) { SelectEditorRow(*m_list, m_rows, row); }

    // The buttons' commands.
    void OnCommand(int id)
    {
        if (id == kOk) {
            accept();
            return;
        }
        if (id == kCancel) {
            reject();
            return;
        }
        if (RowCommandOfButton(m_buttons, id)) {
            const std::function<bool(QWidget*, Row&)>& edit = m_services.*m_rowEditor;
            if (!RunRowButton<Row>(m_rows, m_buttons, id, [this, &edit](Row& row) { return edit && edit(this, row); }))
                return;
        } else if (!RunOwnCommand(id)) {
            return;
        }
        Refresh();
    }

protected:
    // The layout, the services' sounds and the registry (may be null) must outlive the window.
    CRowsEditorWindow(const CRowsEditorParts& parts, std::vector<Row> rows, CWindowLayout& layout,
                      CEditorServices services, RowEditor rowEditor, CModelessWindows* modeless, QWidget* parent)
        : QDialog(parent), m_rows(std::move(rows)), m_layout(layout), m_services(std::move(services)),
          m_rowEditor(rowEditor), m_modeless(modeless), m_buttons(parts.buttons)
    {
        setObjectName(parts.dialogId);
        setWindowTitle(parts.title);
        setAttribute(Qt::WA_DeleteOnClose);
        setModal(false);

        m_list = MakeEditorList(parts.listId, parts.headings, layout.columnWidths, this);
        static constexpr CEditorButton closing[] = {{kOk, u"OK"}, {kCancel, u"キャンセル"}};
        LayOutListWindow(*this, m_list, parts.commands, closing, parts.note, [this](int id) { OnCommand(id); });
        PlaceEditorWindow(*this, parts.size, layout.rectangle);

        FollowListSelection(*m_list, m_rows, *this, [this] { OnCommand(m_buttons.edit); });
        AttachRowKeys(*m_list, m_rows, m_buttons, [this](int id) { OnCommand(id); });
    }

    // The end of the editor's construction: the controls take their states from the first pass on, the
    // rows' own pass included.
    void StartEditing()
    {
        m_updates = std::make_unique<CEditorControlUpdates>(*this, *this, [this] { this->UpdateDialogControls(); });
        Refresh();
        this->UpdateDialogControls(true);
        if (m_modeless != nullptr)
            m_modeless->Register(this);
    }

    // The handler of the list buttons in the editor's update map.
    void OnUpdateUi(std::uint16_t id) { this->UIEnable(id, RowButtonEnabled(m_rows, m_buttons, id)); }

    void StoreLayout() { StoreListWindowLayout(*this, *m_list, m_layout); }
    CEditableRows<Row>& EditedRows() { return m_rows; }
    const CEditorServices& Services() const { return m_services; }

    // The list's item of one row.
    virtual void AddListItem(const Row& row) = 0;
    // A command of the editor's own; true when it ran (the list is then shown afresh).
    virtual bool RunOwnCommand(int) { return false; }

private:
    void Refresh()
    {
        RefillEditorList(*m_list, m_rows, [this] {
            for (const Row& row : m_rows.Rows())
                AddListItem(row);
        });
        this->UpdateDialogControls();
    }

    CEditableRows<Row> m_rows;
    QTreeWidget* m_list;
    CWindowLayout& m_layout;
    CEditorServices m_services;
    RowEditor m_rowEditor;
    CModelessWindows* m_modeless;
    CRowButtonIds m_buttons;
    std::unique_ptr<CEditorControlUpdates> m_updates;
};
