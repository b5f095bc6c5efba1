#pragma once

#include <QStringList>

class CIntegerEdit;
class IBeeper;
class IDdxErrorPresenter;
class QAbstractButton;
class QComboBox;
class QPlainTextEdit;
class QWidget;

// How a page reports a field it cannot take: a balloon on the field with the field-error text, or a
// beep with the focus moved to the field.
enum class EFieldErrorStyle { Balloon, Beep };

struct CFieldErrors
{
    QWidget* page;
    IDdxErrorPresenter& presenter;
    IBeeper& beeper;
    EFieldErrorStyle style;

    // Reports field with the string (balloon style) or with the beep; the focus goes to the field.
    void Report(QWidget* field, unsigned stringId) const;
    void ReportRange(QWidget* field, int minimum, int maximum) const;
};

// Check box: a member outside 0..2 shows unchecked; 2 is the third state.
void PutCheck(QAbstractButton* box, int member);
int TakeCheck(const QAbstractButton* box);

// Radio group: the button at the member's position is checked; -1 when none is.
void PutRadio(const QList<QAbstractButton*>& group, int member);
int TakeRadio(const QList<QAbstractButton*>& group);

// Integer with range: false when the text is no number or outside the field's range (reported).
void PutInteger(CIntegerEdit* field, int member);
bool TakeInteger(const CFieldErrors& errors, CIntegerEdit* field, int& member);

// Combo-box index: putting fails for an index the combo does not have (other than -1); taking fails
// (reported by a beep and focus) while nothing is chosen.
bool PutComboIndex(QComboBox* combo, int member);
bool TakeComboIndex(const CFieldErrors& errors, QComboBox* combo, int& member);

// Multi-line list: one entry a line; taking drops empty lines.
void PutLines(QPlainTextEdit* field, const QStringList& lines);
QStringList TakeLines(const QPlainTextEdit* field);
