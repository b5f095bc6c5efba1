#pragma once

#include "core/profile_paths.h"
#include "view/log_view_theme.h"

#include <QString>
#include <QStringList>

#include <vector>

// The node paths of the log theme page's tree: 31 styles, the two backgrounds, the text effect.
inline constexpr int kLogThemeNodeCount = 34;

// One node of the tree. `index` is the first path (0 to 33) that passes through it; a leaf has no
// children and stands for that path's style or colour slot.
struct CLogThemeNode
{
    QString text;
    int index = 0;
    int parent = -1;
    std::vector<int> children;
    bool IsLeaf() const { return children.empty(); }
};

// The nodes in creation order (a parent before its children); roots have parent -1.
std::vector<CLogThemeNode> BuildLogThemeNodes();
// The leaf indexes at or below a node.
std::vector<int> LeavesUnder(const std::vector<CLogThemeNode>& nodes, int node);

// A colour chosen on a node reaches every leaf below it (style colours, backgrounds, effect).
void SetNodeColor(CLogViewTheme& theme, const std::vector<CLogThemeNode>& nodes, int node, ColorRef color);
// A font chosen on a node reaches every style leaf below it but the link style.
void SetNodeFont(CLogViewTheme& theme, const std::vector<CLogThemeNode>& nodes, int node, const CThemeFont& font);
// The colour a node shows and starts the colour dialog with, and the font it starts the font dialog with.
ColorRef NodeColor(const CLogViewTheme& theme, const CLogThemeNode& node);
CThemeFont NodeFont(const CLogViewTheme& theme, const CLogThemeNode& node);

// Which of the page's controls a node shows and enables.
struct CLogThemeControls
{
    bool sampleShown = false;
    bool sampleEnabled = false;
    bool fontShown = false;
    bool fontEnabled = false;
    bool backgroundShown = false; // placement and image
    bool effectShown = false;
};
CLogThemeControls LogThemeControlsFor(const CLogThemeNode& node);

// The placement after the image combo changed: an image with "colour only" becomes centred, no image
// with any placement becomes colour only.
int PlacementAfterImageChoice(int placement, bool noImage);

// The image combo's entries: "*" + the program's images, the profile's images, then an empty entry.
QStringList ThemeImageEntries(const CProfilePaths& paths);

// The preview's control-coded lines.
QStringList LogThemePreviewLines();
