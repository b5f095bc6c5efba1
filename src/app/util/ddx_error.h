#pragma once

#include "core/format.h"
#include "res/string_table.h"

#include <QString>

class QWidget;

// A field error: a string-table text "title,text", formatted printf-style.
struct CDdxErrorText
{
    QString title;
    QString message;
};

// Cuts the text at its first "," and formats the message part with the arguments, so that an argument
// holding a comma (an item name) stays whole.
template <typename... Args> CDdxErrorText MakeDdxErrorText(unsigned stringId, const Args&... args)
{
    const QString text = LoadResourceString(stringId);
    const qsizetype comma = text.indexOf(u',');
    if (comma < 0)
        return {FormatString(text, args...), QString()};
    return {text.left(comma), FormatString(text.mid(comma + 1), args...)};
}

// Where a field error goes: a balloon on an edit field, else a message box with the error icon.
class IDdxErrorPresenter
{
public:
    virtual ~IDdxErrorPresenter() = default;
    virtual void ShowBalloon(QWidget* edit, const QString& title, const QString& message) = 0;
    virtual void ShowMessageBox(QWidget* parent, const QString& title, const QString& message) = 0;
};

// The program's presenter: a tool tip under the field, a critical QMessageBox. Its owner hands it to the
// dialogs that check fields.
class CWidgetDdxErrorPresenter : public IDdxErrorPresenter
{
public:
    void ShowBalloon(QWidget* edit, const QString& title, const QString& message) override;
    void ShowMessageBox(QWidget* parent, const QString& title, const QString& message) override;
};

// The edit field that carries a balloon for a control: the control itself when it is an edit field, the
// inner edit of an editable combo box; null when there is none.
QWidget* BalloonTargetOf(QWidget* control);

// Reports an invalid field through the presenter: a balloon on the control when it can carry one, else a
// message box owned by the dialog.
void ShowDdxErrorText(IDdxErrorPresenter& presenter, QWidget* dialog, QWidget* control, const CDdxErrorText& text);

// The control is the child of dialog whose object name is the control id ("1342").
QWidget* FindDialogControl(QWidget* dialog, int controlId);

template <typename... Args>
void ShowDdxError(IDdxErrorPresenter& presenter, QWidget* dialog, QWidget* control, unsigned stringId,
                  const Args&... args)
{
    ShowDdxErrorText(presenter, dialog, control, MakeDdxErrorText(stringId, args...));
}

template <typename... Args>
void ShowDdxError(IDdxErrorPresenter& presenter, QWidget* dialog, int controlId, unsigned stringId, const Args&... args)
{
    ShowDdxErrorText(presenter, dialog, FindDialogControl(dialog, controlId), MakeDdxErrorText(stringId, args...));
}

// The field-error texts.
enum DdxErrorString : unsigned
{
    kDdxRequired = 61480,      // nothing entered
    kDdxBadCharacters = 61481, // characters that cannot be used
    kDdxNotConvertible = 61482,
    kDdxOutOfRange = 61483, // "%d" to "%d"
    kDdxNameInUse = 61484,  // "%s": the item that has the name
    kDdxDuplicateSetting = 61485,
    kDdxBadMask = 61486,
    kDdxDuplicateMask = 61487, // "%s": the mask with the same effect
};
