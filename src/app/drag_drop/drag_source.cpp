#include "app/drag_drop/drag_source.h"

#include <QDrag>
#include <QPointer>
#include <QWidget>

std::optional<QByteArray> PrivateFormatData(const QMimeData* data, const QString& format)
{
    const auto* own = qobject_cast<const CInProcessDragData*>(data);
    if (!own || !own->hasFormat(format))
        return std::nullopt;
    return own->data(format);
}

bool RunDrag(QWidget* source, std::unique_ptr<CInProcessDragData> data, Qt::DropActions allowed, const QPixmap& image,
             QPoint hotSpot)
{
    if (!source || !data)
        return false;
    // The drag owns its data; it is deleted by the platform's drag manager when the drag ends.
    QPointer<QDrag> drag = new QDrag(source);
    drag->setMimeData(data.release());
    if (!image.isNull()) {
        drag->setPixmap(image);
        drag->setHotSpot(hotSpot);
    }
    const Qt::DropAction defaultAction = allowed & Qt::MoveAction ? Qt::MoveAction : Qt::CopyAction;
    const Qt::DropAction result = drag->exec(allowed, defaultAction);
    return result != Qt::IgnoreAction;
}
