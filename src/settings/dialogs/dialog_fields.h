#pragma once

#include <QString>

#include <optional>

class QWidget;

// A field that a dialog refuses: its control, the field-error text and the text's argument (the name of
// the item that already has the name, for the "name in use" text).
struct CFieldFault
{
    int controlId = 0;
    unsigned stringId = 0;
    QString argument;
    int minimum = 0; // the range of the "integer from .. to .." text
    int maximum = 0;

    bool operator==(const CFieldFault&) const = default;
};

// A nickname: a letter or one of "[\]^_`{|}" first, then those, digits and "-".
bool IsNicknameText(const QString& text);
// A channel name: "#", "+", "!" or "&", then one or more characters other than BEL, CR, LF, comma and
// blank.
bool IsChannelNameText(const QString& text);
// A channel key (empty allowed): no U+0006, U+000B, CR, LF, tab or blank.
bool IsChannelKeyText(const QString& text);
// A host name or address: letters, digits, "-", "." and ":".
bool IsHostText(const QString& text);

// A required field: the "nothing entered" text when it is empty, the "characters that cannot be used"
// text when it fails the rule, else nothing.
std::optional<CFieldFault> CheckRequiredField(int controlId, const QString& text, bool (*rule)(const QString&));

// The piece of a dialog caption that holds its variants separated by ","; empty past the last piece.
QString CaptionVariant(const QString& variants, int index);

// Gives every descendant of the dialog whose object name is a control id from first to last the tool tip
// of the string-table text of that number (none when there is no such text). An editable combo box
// shows it on its inner edit as well.
void SetControlToolTips(QWidget* dialog, int first, int last);

class IDdxErrorPresenter;

// Shows the fault on its control of the dialog (a balloon, else a message box) and gives that control
// the focus.
void ShowFieldFault(IDdxErrorPresenter& presenter, QWidget* dialog, const CFieldFault& fault);

// Makes a line edit a password field: its text never shows.
void MakePasswordField(QWidget* edit);
