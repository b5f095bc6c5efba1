#include "app/util/ddx_error.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolTip>

namespace {

class DefaultPresenter : public IDdxErrorPresenter
{
public:
    void ShowBalloon(QWidget* edit, const QString& title, const QString& message) override
    {
        QToolTip::hideText();
        const QString html = QStringLiteral("<b>%1</b><br>%2").arg(title.toHtmlEscaped(), message.toHtmlEscaped());
        QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())), html, edit);
    }
    void ShowMessageBox(QWidget* parent, const QString& title, const QString& message) override
    {
        QMessageBox::critical(parent, title, message);
    }
};

IDdxErrorPresenter& DefaultOne()
{
    static DefaultPresenter presenter;
    return presenter;
}

IDdxErrorPresenter*& Presenter()
{
    static IDdxErrorPresenter* presenter = &DefaultOne();
    return presenter;
}

} // namespace

void SetDdxErrorPresenter(IDdxErrorPresenter* presenter)
{
    Presenter() = presenter ? presenter : &DefaultOne();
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

void ShowDdxErrorText(QWidget* dialog, QWidget* control, const CDdxErrorText& text)
{
    if (QWidget* edit = BalloonTargetOf(control))
        Presenter()->ShowBalloon(edit, text.title, text.message);
    else
        Presenter()->ShowMessageBox(dialog, text.title, text.message);
}

QWidget* FindDialogControl(QWidget* dialog, int controlId)
{
    return dialog ? dialog->findChild<QWidget*>(QString::number(controlId)) : nullptr;
}
