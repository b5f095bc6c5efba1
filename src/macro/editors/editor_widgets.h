#pragma once

#include "core/settings/window_layout_settings.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QComboBox;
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
// A combo box that takes typed text, its edit without the input method when asked.
QComboBox* MakeEditorCombo(int controlId, bool editable, QWidget* parent);
void TurnInputMethodOff(QWidget* widget);

// A saved rectangle that is not empty places the window.
void ApplyWindowRectangle(QWidget& window, const CWindowRect& rectangle);
// The window's normal rectangle (not the maximised or minimised one).
CWindowRect NormalWindowRectangle(const QWidget& window);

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
