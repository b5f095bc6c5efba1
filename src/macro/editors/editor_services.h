#pragma once

#include "core/popup_menu_item.h"
#include "macro/rules/macro_rule.h"

#include <QString>

#include <functional>
#include <optional>

class ISoundService;
class QWidget;

// What the editors ask of the desktop, replaceable so that tests can answer: the modal entry and rule
// editors, the file-open dialog, the Yes/No question and the sounds.
struct CEditorServices
{
    // The entry or rule through its modal editor, on the parent; true on OK (the value then changed).
    std::function<bool(QWidget* parent, CPopupMenuItem& entry)> editMenuEntry;
    std::function<bool(QWidget* parent, CMacroRule& rule)> editRule;
    // An existing file chosen with the filter, starting at the file; nothing when cancelled.
    std::function<std::optional<QString>(QWidget* parent, const QString& filter, const QString& file)> openFile;
    // A Yes/No question with the program's title as caption; true for Yes.
    std::function<bool(QWidget* parent, const QString& text)> askYesNo;
    // Beeps and the information sound; null plays nothing.
    ISoundService* sound = nullptr;

    void Beep() const;
    void InformationSound() const;
};

class CServerTree;

// The desktop's services: the editors' own modal dialogs (which choose their targets from the tree),
// QFileDialog and QMessageBox. The tree and the sound service must outlive what is made with them.
CEditorServices MakeDesktopEditorServices(const CServerTree& tree, ISoundService* sound);
