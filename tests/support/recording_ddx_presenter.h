#pragma once

#include "app/util/ddx_error.h"

#include <QStringList>
#include <QWidget>

// Field errors as lines "balloon <control> <title> <text>" or "box <dialog> <title> <text>".
class RecordingDdxPresenter : public IDdxErrorPresenter
{
public:
    void ShowBalloon(QWidget* edit, const QString& title, const QString& message) override
    {
        shown << QStringLiteral("balloon %1 %2 %3").arg(edit->objectName(), title, message);
    }
    void ShowMessageBox(QWidget* parent, const QString& title, const QString& message) override
    {
        shown << QStringLiteral("box %1 %2 %3").arg(parent ? parent->objectName() : QString(), title, message);
    }
    QStringList shown;
};
