#pragma once

#include <Qt>

class ICommandActions;
class QToolBar;
class QWidget;

// Builds the tool bar of a resource (tool_bar_resources.h): a leading separator when asked, then a button
// per command with the next image of the strip, a separator for 0. Buttons use the owner's action of
// the command (given the image as its icon) or, when it has none, an action of the tool bar's own named
// after the command. The tool bar's object name is the control id. Null for an unknown resource.
QToolBar* CreateToolBarFromResource(QWidget* parent, unsigned resourceId, bool initialSeparator,
                                    Qt::ToolButtonStyle style, int controlId, ICommandActions* actions);
