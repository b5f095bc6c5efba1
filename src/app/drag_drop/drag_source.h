#pragma once

#include <QByteArray>
#include <QMimeData>
#include <QPixmap>
#include <QPoint>
#include <QString>

#include <memory>
#include <optional>

class QWidget;

// The data of a drag that this process started. The private formats are read only from data of this
// class: a drag from another program never carries them, whatever it offers.
class CInProcessDragData : public QMimeData
{
    Q_OBJECT

public:
    CInProcessDragData() = default;
};

// The bytes of a private format when the data comes from a drag of this process and holds the format.
std::optional<QByteArray> PrivateFormatData(const QMimeData* data, const QString& format);

// Runs a drag of the data from source, allowing the actions; the image follows the pointer at hotSpot
// (a null image: the platform's own). True when an action other than none came back. Escape cancels.
bool RunDrag(QWidget* source, std::unique_ptr<CInProcessDragData> data, Qt::DropActions allowed,
             const QPixmap& image = QPixmap(), QPoint hotSpot = QPoint());
