#pragma once

#include "core/settings/window_layout_settings.h"

#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <span>
#include <vector>

class QComboBox;
class QDialog;
class QDialogButtonBox;
class QPushButton;
class QTreeWidget;
class QWidget;

// The pieces the editors' windows share.

// A list view: one selected row at a time over the whole row, no tree lines, no input method, the
// headings with the widths (a missing width leaves the column's own).
QTreeWidget* MakeEditorList(int controlId, const QStringList& headings, const std::vector<int>& widths,
                            QWidget* parent);
// The widths of every column.
std::vector<int> EditorListWidths(const QTreeWidget& list);
// The selected row's position, -1 for none; selecting -1 clears the selection.
int SelectedListRow(const QTreeWidget& list);
void SelectListRow(QTreeWidget& list, int row);

QPushButton* MakeEditorButton(int controlId, const QString& text, QWidget* parent);
// The OK (control 1) and Cancel (control 2) buttons of a modal editor, running its accept and reject.
QDialogButtonBox* MakeOkCancelButtons(QDialog& dialog);

// A button of an editor's window: its control id and text.
struct CEditorButton
{
    int controlId;
    const char16_t* text;
};

// Lays the window out as its list with a column of buttons beside it (the command buttons at the top,
// the closing ones at the bottom, the first closing one the default) and the note under both. A click
// runs command with the button's id.
void LayOutListWindow(QWidget& window, QTreeWidget* list, std::span<const CEditorButton> commands,
                      std::span<const CEditorButton> closing, const QString& note,
                      const std::function<void(int)>& command);
// A combo box that takes typed text, its edit without the input method when asked.
QComboBox* MakeEditorCombo(int controlId, bool editable, QWidget* parent);
void TurnInputMethodOff(QWidget* widget);
// Fills the information combo afresh, keeping its text.
void OfferInformationChoices(QComboBox& combo, const QStringList& choices);
// The action list of the entry and rule editors, the command selected (none when it is not listed).
void FillActionList(QComboBox& combo, const QString& command);

// A saved rectangle that is not empty places the window.
void ApplyWindowRectangle(QWidget& window, const CWindowRect& rectangle);
// The window's normal rectangle (not the maximised or minimised one).
CWindowRect NormalWindowRectangle(const QWidget& window);
// The window at its default size, then at the saved rectangle when there is one.
void PlaceEditorWindow(QWidget& window, QSize size, const CWindowRect& rectangle);
// The window's normal rectangle and the widths of its list's columns into its layout.
void StoreListWindowLayout(const QWidget& window, const QTreeWidget& list, CWindowLayout& layout);

// The keys of an editor's list: Space runs Edit, Delete runs Delete, Alt+Up and Alt+Down run Up and
// Down; each only when it is enabled. A command left unset is not taken.
class CEditorListKeys : public QObject
{
public:
    struct Command
    {
        std::function<bool()> enabled;
        std::function<void()> run;
    };

    CEditorListKeys(QTreeWidget& list, Command edit, Command remove, Command up = {}, Command down = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static bool Run(const Command& command);

    Command m_edit;
    Command m_remove;
    Command m_up;
    Command m_down;
};
