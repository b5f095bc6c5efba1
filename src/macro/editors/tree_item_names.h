#pragma once

#include <QStringList>

class CServerTree;

// The choices of a target or channel field: the given texts first, then the name of every item under
// every server item of the tree in tree order, each text once.
QStringList ItemNameChoices(const CServerTree& tree, const QStringList& first);
