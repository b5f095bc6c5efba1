#include "settings/sheet/field_exchange.h"

#include "app/util/ddx_error.h"
#include "settings/sheet/integer_edit.h"
#include "view/log_view/beeper.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

QWidget* FocusTarget(QWidget* field)
{
    if (auto* integer = qobject_cast<CIntegerEdit*>(field))
        return integer->Edit();
    return field;
}

} // namespace

void CFieldErrors::Report(QWidget* field, unsigned stringId) const
{
    QWidget* target = FocusTarget(field);
    target->setFocus();
    if (style == EFieldErrorStyle::Beep) {
        beeper.Beep();
        return;
    }
    ShowDdxError(presenter, page, target, stringId);
}

void CFieldErrors::ReportRange(QWidget* field, int minimum, int maximum) const
{
    QWidget* target = FocusTarget(field);
    target->setFocus();
    if (style == EFieldErrorStyle::Beep) {
        beeper.Beep();
        return;
    }
    ShowDdxError(presenter, page, target, kDdxOutOfRange, minimum, maximum);
}

void PutCheck(QAbstractButton* box, int member)
{
    if (member < 0 || member > 2)
        member = 0;
    if (auto* check = qobject_cast<QCheckBox*>(box); check != nullptr && member == 2) {
        check->setTristate(true);
        check->setCheckState(Qt::PartiallyChecked);
        return;
    }
    box->setChecked(member == 1);
}

int TakeCheck(const QAbstractButton* box)
{
    if (auto* check = qobject_cast<const QCheckBox*>(box); check != nullptr && check->checkState() == Qt::PartiallyChecked)
        return 2;
    return box->isChecked() ? 1 : 0;
}

void PutRadio(const QList<QAbstractButton*>& group, int member)
{
    // An exclusive radio button cannot be unchecked while it is the checked one; -1 unchecks them all.
    for (int i = 0; i < group.size(); ++i) {
        QAbstractButton* button = group[i];
        QButtonGroup* buttons = button->group();
        const bool exclusive = buttons != nullptr && buttons->exclusive();
        const bool autoExclusive = button->autoExclusive();
        if (exclusive)
            buttons->setExclusive(false);
        button->setAutoExclusive(false);
        button->setChecked(i == member);
        button->setAutoExclusive(autoExclusive);
        if (exclusive)
            buttons->setExclusive(true);
    }
}

int TakeRadio(const QList<QAbstractButton*>& group)
{
    for (int i = 0; i < group.size(); ++i)
        if (group[i]->isChecked())
            return i;
    return -1;
}

void PutInteger(CIntegerEdit* field, int member)
{
    field->SetValue(member);
}

bool TakeInteger(const CFieldErrors& errors, CIntegerEdit* field, int& member)
{
    int value = 0;
    if (!ParseFieldInteger(field->Text(), value)) {
        errors.Report(field, kDdxNotConvertible);
        return false;
    }
    if (value < field->Minimum() || value > field->Maximum()) {
        errors.ReportRange(field, field->Minimum(), field->Maximum());
        return false;
    }
    member = value;
    return true;
}

bool PutComboIndex(QComboBox* combo, int member)
{
    if (member < -1 || member >= combo->count()) {
        combo->setCurrentIndex(-1);
        return false;
    }
    combo->setCurrentIndex(member);
    return true;
}

bool TakeComboIndex(const CFieldErrors& errors, QComboBox* combo, int& member)
{
    const int index = combo->currentIndex();
    if (index < 0) {
        combo->setFocus();
        errors.beeper.Beep();
        return false;
    }
    member = index;
    return true;
}

void PutLines(QPlainTextEdit* field, const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + QLatin1Char('\n');
    field->setPlainText(text);
}

QStringList TakeLines(const QPlainTextEdit* field)
{
    QString text = field->toPlainText();
    text.remove(QLatin1Char('\r'));
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
