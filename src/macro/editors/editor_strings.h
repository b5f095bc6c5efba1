#pragma once

// The string-table texts of the menu and macro editors.
enum EditorString : unsigned
{
    kStringProgramTitle = 128,
    kStringMark = 61432,              // the mark of a set in use, of a rule that stops
    kStringMenuEditorColumns = 61463, // the popup-menu editor's column headings
    kStringMacroNameColumn = 61464,
    kStringNewMacroName = 61465, // "%02d"
    kStringMacroEditorColumns = 61466,
    kStringStatusChoices = 61467, // the own-status list; the sender's is its first three
    kStringDeleteMacroFile = 61511,
};
