#include "app/controls/tool_bar_creator.h"

#include "app/controls/command_actions.h"
#include "app/controls/image_strip.h"
#include "app/controls/tool_bar_resources.h"
#include "core/settings/hot_key_settings.h"

#include <QAction>
#include <QFontMetrics>
#include <QToolBar>

#include <algorithm>

namespace {

QString CommandKeyName(std::uint16_t commandId)
{
    for (const CCommandKeyRow& row : CommandKeyRows()) {
        if (row.commandId == commandId)
            return QString::fromUtf16(row.keyName);
    }
    return QString::number(commandId);
}

} // namespace

QToolBar* CreateToolBarFromResource(QWidget* parent, unsigned resourceId, bool initialSeparator,
                                    Qt::ToolButtonStyle style, int controlId, ICommandActions* actions)
{
    const CToolBarResource* resource = FindToolBarResource(resourceId);
    if (!resource)
        return nullptr;
    auto* toolBar = new QToolBar(parent);
    toolBar->setObjectName(QString::number(controlId));
    toolBar->setToolButtonStyle(style);
    toolBar->setMovable(false);
    toolBar->setFloatable(false);

    const QList<QPixmap> images = LoadBitmapImages(resourceId, resource->width);
    const int textHeight = QFontMetrics(toolBar->font()).height();
    toolBar->setIconSize(QSize(resource->width, std::max(resource->height, textHeight)));

    if (initialSeparator)
        toolBar->addSeparator();
    int image = 0;
    for (const std::uint16_t command : resource->commands) {
        if (command == 0) {
            toolBar->addSeparator();
            continue;
        }
        QAction* action = actions ? actions->CommandAction(command) : nullptr;
        if (!action) {
            action = new QAction(toolBar);
            action->setObjectName(CommandKeyName(command));
            action->setProperty("commandId", unsigned(command));
        }
        if (image < images.size())
            action->setIcon(QIcon(images[image]));
        ++image;
        toolBar->addAction(action);
    }
    return toolBar;
}
