#include "app/util/ddx_error.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolTip>

void CWidgetDdxErrorPresenter::ShowBalloon(QWidget* edit, const QString& title, const QString& message)
{
    QToolTip::hideText();
    const QString html = QStringLiteral("<b>%1</b><br>%2").arg(title.toHtmlEscaped(), message.toHtmlEscaped());
    QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())), html, edit);
}

void CWidgetDdxErrorPresenter::ShowMessageBox(QWidget* parent, const QString& title, const QString& message)
{
    QMessageBox::critical(parent, title, message);
}

QWidget* BalloonTargetOf(QWidget* control)
{
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->isEditable() ? combo->lineEdit() : nullptr;
    if (qobject_cast<QLineEdit*>(control) || qobject_cast<QAbstractSpinBox*>(control) ||
        qobject_cast<QTextEdit*>(control) || qobject_cast<QPlainTextEdit*>(control))
        return control;
    return nullptr;
}

void ShowDdxErrorText(IDdxErrorPresenter& presenter, QWidget* dialog, QWidget* control, const CDdxErrorText& text)
{
    if (QWidget* edit = BalloonTargetOf(control))
        presenter.ShowBalloon(edit, text.title, text.message);
    else
        presenter.ShowMessageBox(dialog, text.title, text.message);
}

QWidget* FindDialogControl(QWidget* dialog, int controlId)
{
    return dialog ? dialog->findChild<QWidget*>(QString::number(controlId)) : nullptr;
}
