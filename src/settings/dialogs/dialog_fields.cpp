#include "settings/dialogs/dialog_fields.h"

#include "app/util/ddx_error.h"
#include "core/regex.h"
#include "res/string_table.h"
#include "settings/sheet/integer_edit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

bool IsNicknameText(const QString& text)
{
    static const CRegex rule(QStringLiteral("^[A-}][A-}0-9-]*$"));
    return rule.MatchesWhole(text);
}

bool IsChannelNameText(const QString& text)
{
    static const CRegex rule(QStringLiteral("^[#+!&][^\\x07\\r\\n, ]+$"));
    return rule.MatchesWhole(text);
}

bool IsChannelKeyText(const QString& text)
{
    for (const QChar c : text)
        if (c == u'\x06' || c == u'\x0B' || c == u'\r' || c == u'\n' || c == u'\t' || c == u' ')
            return false;
    return true;
}

bool IsHostText(const QString& text)
{
    static const CRegex rule(QStringLiteral("^[A-Za-z0-9-.:]+$"));
    return rule.MatchesWhole(text);
}

std::optional<CFieldFault> CheckRequiredField(int controlId, const QString& text, bool (*rule)(const QString&))
{
    if (text.isEmpty())
        return CFieldFault{controlId, kDdxRequired, {}};
    if (!rule(text))
        return CFieldFault{controlId, kDdxBadCharacters, {}};
    return std::nullopt;
}

QString CaptionVariant(const QString& variants, int index)
{
    const QStringList pieces = variants.split(u',');
    return index >= 0 && index < pieces.size() ? pieces[index] : QString();
}

void SetControlToolTips(QWidget* dialog, int first, int last)
{
    if (!dialog)
        return;
    for (QWidget* child : dialog->findChildren<QWidget*>()) {
        bool ok = false;
        const int id = child->objectName().toInt(&ok);
        if (!ok || id < first || id > last)
            continue;
        const QString tip = LoadResourceString(static_cast<unsigned>(id));
        if (tip.isNull())
            continue;
        child->setToolTip(tip);
        if (auto* combo = qobject_cast<QComboBox*>(child); combo && combo->lineEdit())
            combo->lineEdit()->setToolTip(tip);
    }
}

void ShowFieldFault(IDdxErrorPresenter& presenter, QWidget* dialog, const CFieldFault& fault)
{
    QWidget* control = FindDialogControl(dialog, fault.controlId);
    if (auto* integer = qobject_cast<CIntegerEdit*>(control))
        control = integer->Edit();
    if (control)
        control->setFocus();
    if (fault.stringId == kDdxOutOfRange)
        ShowDdxError(presenter, dialog, control, fault.stringId, fault.minimum, fault.maximum);
    else
        ShowDdxError(presenter, dialog, control, fault.stringId, fault.argument);
}

void MakePasswordField(QWidget* edit)
{
    if (auto* line = qobject_cast<QLineEdit*>(edit)) {
        line->setEchoMode(QLineEdit::Password);
        line->setAttribute(Qt::WA_InputMethodEnabled, false);
    }
}
