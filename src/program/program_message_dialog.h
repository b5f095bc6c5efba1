#pragma once

#include "platform/item_id.h"

#include <QString>

#include <optional>

class CServerTree;
class IDdxErrorPresenter;
class QWidget;

// The one-line message dialog of a kind (0 topic, 1 invite, 2 part, 3 quit, 4 away, 5 kick) about an
// item, run modally on the owner: the text entered, or nothing on Cancel.
std::optional<QString> AskMessageText(const CServerTree& tree, ItemId item, int kind, const QString& initial,
                                      IDdxErrorPresenter& errors, QWidget* owner);
