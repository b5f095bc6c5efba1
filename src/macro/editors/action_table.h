#pragma once

#include <QString>
#include <QStringList>

#include <span>

// Which fields of an action or an event the editors offer.
enum EditorFieldBits : int
{
    kActionTarget = 1,      // the target (param1)
    kActionInformation = 2, // the information (param2)
    kActionBrowse = 4,      // the browse button for a file
    kEventChannel = 1,      // the channel mask applies
    kEventText = 2,         // the text mask applies
};

struct CEditorChoice
{
    const char16_t* name;
    int bits;
};

// The command words the editors offer, in list order, with the fields each one uses.
std::span<const CEditorChoice> EditorActions();
// The events of the rule editor, in list order, with the masks each one uses.
std::span<const CEditorChoice> EditorEvents();

// The position of the action in the list, matched without regard to case; -1 when none.
int FindEditorAction(const QString& command);
// The fields of a command word; a word that is not in the list keeps its target and information.
int ActionFieldBits(const QString& command);
// The masks of an event mask: an entry of the list exactly, else both.
int EventFieldBits(const QString& eventMask);

// What the information field offers for an action (the CTCP queries, the window states); empty for the
// others.
QStringList InformationChoices(const QString& command);
