#include "settings/pages/sound/in_place_combo.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QKeyEvent>

CInPlaceCombo::CInPlaceCombo(QWidget* parent) : QComboBox(parent)
{
    setObjectName(QStringLiteral("InPlaceCombo"));
    setEditable(false);
    setFocusPolicy(Qt::StrongFocus);
}

void CInPlaceCombo::Start(const QRect& rect, const QStringList& choices, const QString& current)
{
    addItems(choices);
    setCurrentIndex(std::max(0, findText(current, Qt::MatchExactly)));
    setGeometry(rect);
    if (parentWidget() != nullptr)
        setFont(parentWidget()->font());
    view()->setMinimumHeight(150);
    show();
    setFocus(Qt::OtherFocusReason);
    showPopup();
}

void CInPlaceCombo::EndEdit(bool accepted)
{
    if (m_ended)
        return;
    m_ended = true;
    hidePopup();
    if (accepted)
        emit Finished(currentText());
    else
        emit Cancelled();
    hide();
    deleteLater();
}

void CInPlaceCombo::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
        if (view()->isVisible())
            EndEdit(true);
        else
            showPopup();
        return;
    case Qt::Key_Escape:
        EndEdit(false);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        EndEdit(true);
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        if (!view()->isVisible()) {
            showPopup();
            return;
        }
        break;
    default:
        break;
    }
    QComboBox::keyPressEvent(event);
}

void CInPlaceCombo::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    // The combo's own drop-down list takes the focus for a while; that is no end.
    if (event->reason() != Qt::PopupFocusReason && !view()->isVisible())
        EndEdit(true);
}
