#include "settings/sheet/page_tree.h"

namespace {

int FindChild(const std::vector<CPageTreeNode>& nodes, int parent, const QString& text)
{
    for (int i = 0; i < static_cast<int>(nodes.size()); ++i)
        if (nodes[static_cast<size_t>(i)].parent == parent && nodes[static_cast<size_t>(i)].text == text)
            return i;
    return -1;
}

int AddNode(std::vector<CPageTreeNode>& nodes, int parent, const QString& text)
{
    nodes.push_back({text, parent, -1});
    return static_cast<int>(nodes.size()) - 1;
}

} // namespace

std::vector<CPageTreeNode> BuildPageTree(const QStringList& captions)
{
    std::vector<CPageTreeNode> nodes;
    for (int page = 0; page < captions.size(); ++page) {
        const QStringList parts = captions[page].split(QLatin1Char('\\'), Qt::SkipEmptyParts);
        if (parts.isEmpty())
            continue;
        int node = -1;
        for (const QString& part : parts) {
            const int found = FindChild(nodes, node, part);
            node = found >= 0 ? found : AddNode(nodes, node, part);
        }
        if (nodes[static_cast<size_t>(node)].page >= 0)
            node = AddNode(nodes, nodes[static_cast<size_t>(node)].parent, nodes[static_cast<size_t>(node)].text);
        nodes[static_cast<size_t>(node)].page = page;
    }
    return nodes;
}

int PageTreeNodeOf(const std::vector<CPageTreeNode>& nodes, int page)
{
    for (int i = 0; i < static_cast<int>(nodes.size()); ++i)
        if (nodes[static_cast<size_t>(i)].page == page)
            return i;
    return -1;
}
