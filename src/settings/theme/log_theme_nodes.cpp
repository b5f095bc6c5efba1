#include "settings/theme/log_theme_nodes.h"

#include "res/string_table.h"
#include "settings/theme/theme_file_list.h"

#include <algorithm>

namespace {

constexpr unsigned kFirstNodeString = 61561;

QStringList ImageNamesIn(const QString& folder)
{
    return FileNamesIn(folder,
                       {QStringLiteral("*.bmp"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.gif")},
                       false);
}

bool IsStyleIndex(int index)
{
    return index >= 0 && index < kEventStyleCount;
}

} // namespace

std::vector<CLogThemeNode> BuildLogThemeNodes()
{
    std::vector<CLogThemeNode> nodes;
    for (int index = 0; index < kLogThemeNodeCount; ++index) {
        const QStringList parts = LoadResourceString(kFirstNodeString + static_cast<unsigned>(index)).split(u'\\');
        int parent = -1;
        for (const QString& part : parts) {
            const std::vector<int> siblings = [&] {
                if (parent >= 0)
                    return nodes[static_cast<size_t>(parent)].children;
                std::vector<int> roots;
                for (size_t n = 0; n < nodes.size(); ++n)
                    if (nodes[n].parent < 0)
                        roots.push_back(static_cast<int>(n));
                return roots;
            }();
            const auto found = std::find_if(siblings.begin(), siblings.end(), [&](int n) {
                return nodes[static_cast<size_t>(n)].text == part;
            });
            if (found != siblings.end()) {
                parent = *found;
                continue;
            }
            nodes.push_back(CLogThemeNode{part, index, parent, {}});
            const int created = static_cast<int>(nodes.size()) - 1;
            if (parent >= 0)
                nodes[static_cast<size_t>(parent)].children.push_back(created);
            parent = created;
        }
    }
    return nodes;
}

std::vector<int> LeavesUnder(const std::vector<CLogThemeNode>& nodes, int node)
{
    std::vector<int> leaves;
    if (node < 0 || node >= static_cast<int>(nodes.size()))
        return leaves;
    const CLogThemeNode& current = nodes[static_cast<size_t>(node)];
    if (current.IsLeaf()) {
        leaves.push_back(current.index);
        return leaves;
    }
    for (int child : current.children) {
        const std::vector<int> below = LeavesUnder(nodes, child);
        leaves.insert(leaves.end(), below.begin(), below.end());
    }
    return leaves;
}

void SetNodeColor(CLogViewTheme& theme, const std::vector<CLogThemeNode>& nodes, int node, ColorRef color)
{
    for (int leaf : LeavesUnder(nodes, node))
        theme.colors[static_cast<size_t>(leaf)] = color;
}

void SetNodeFont(CLogViewTheme& theme, const std::vector<CLogThemeNode>& nodes, int node, const CThemeFont& font)
{
    for (int leaf : LeavesUnder(nodes, node)) {
        if (IsStyleIndex(leaf) && leaf != StyleLink)
            theme.fonts[static_cast<size_t>(leaf)] = font;
    }
}

ColorRef NodeColor(const CLogViewTheme& theme, const CLogThemeNode& node)
{
    return theme.colors[static_cast<size_t>(node.index)];
}

CThemeFont NodeFont(const CLogViewTheme& theme, const CLogThemeNode& node)
{
    return IsStyleIndex(node.index) ? theme.fonts[static_cast<size_t>(node.index)] : CThemeFont{};
}

CLogThemeControls LogThemeControlsFor(const CLogThemeNode& node)
{
    CLogThemeControls controls;
    const bool style = IsStyleIndex(node.index);
    controls.sampleShown = style;
    controls.sampleEnabled = style && node.IsLeaf();
    controls.fontShown = style;
    controls.fontEnabled = style && node.index != StyleLink;
    controls.backgroundShown = node.IsLeaf() && (node.index == kMainBackColorSlot || node.index == kEventBackColorSlot);
    controls.effectShown = node.IsLeaf() && node.index == kEffectColorSlot;
    return controls;
}

int PlacementAfterImageChoice(int placement, bool noImage)
{
    if (placement == 0 && !noImage)
        return 1;
    if (placement != 0 && noImage)
        return 0;
    return placement;
}

QStringList ThemeImageEntries(const CProfilePaths& paths)
{
    QStringList entries;
    for (const QString& name : ImageNamesIn(paths.programThemeImageFolder))
        entries.append(QLatin1Char('*') + name);
    entries.append(ImageNamesIn(paths.themeImageFolder));
    entries.append(QString());
    return entries;
}

QStringList LogThemePreviewLines()
{
    return {
        QStringLiteral("\r01[Server] \r02Connected"),
        QStringLiteral("\r01[Server/#Channel] \r02Joined"),
        QStringLiteral("\r0020:56 \r06Nick > \r14Privmsg"),
        QStringLiteral("\r0020:56 \r07MyNick > \r14Privmsg"),
        QStringLiteral("\r0020:56 \r08Group1 > \r15Notice"),
        QStringLiteral("\r0020:56 \r09Group2 > \r16Action"),
        QStringLiteral("\r0020:56 \r10Group3 > \r17Keyword"),
        QStringLiteral("\r0020:56 \r11Group4 > \r14Privmsg"),
        QStringLiteral("\r0020:56 \r12Group5 > \r14Privmsg"),
        QStringLiteral("\r0020:56 \r13Group6 > \r14Privmsg"),
        QStringLiteral("\r0020:56 \r03Reply message"),
        QStringLiteral("\r0020:56 \r14See http://www.example.com/"),
        QStringLiteral("\r04Closing Link: Nick (Leaving)"),
        QStringLiteral("\r18*Someone Join (user@host.example.com)"),
        QStringLiteral("\r19*Someone Part (See you...)"),
        QStringLiteral("\r20*Someone Quit (See you...)"),
        QStringLiteral("\r21*Someone Invites you to #Channel"),
        QStringLiteral("\r22*Someone Kick Target (You are not welcome)"),
        QStringLiteral("\r23*Nick Someone1 to Someone2"),
        QStringLiteral("\r24*Mode +sn"),
        QStringLiteral("\r25*Topic : Enjoy and Exciting"),
        QStringLiteral("\r26*CTCP query from Someone (PING)"),
        QStringLiteral("\r27*DCC SEND offer of photo.jpg from Someone"),
        QStringLiteral("\r28Macro Message"),
        QStringLiteral("\r29Send dump"),
        QStringLiteral("\r30Recv dump"),
    };
}
