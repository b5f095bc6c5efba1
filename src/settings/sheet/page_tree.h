#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The nodes of the settings sheet's page tree, made from the pages' captions: each caption is a path
// of parts separated by "\" (empty parts skipped) and every part is one node under the one before it.
// Pages that share leading parts share those nodes; a page whose path is another page's leaf gets a
// node of its own beside it.
struct CPageTreeNode
{
    QString text;
    int parent = -1; // index of the parent node, -1 at the top
    int page = -1;   // the page this node shows, -1 for a node of no page
};

std::vector<CPageTreeNode> BuildPageTree(const QStringList& captions);

// The node that shows page, or -1.
int PageTreeNodeOf(const std::vector<CPageTreeNode>& nodes, int page);
