#include "app/docking/dock_container_bars.h"
#include "app/docking/dock_drop_target.h"
#include "app/docking/dock_layout_model.h"
#include "app/docking/dock_layout_persist.h"
#include "app/docking/pane_frame_layout.h"

#include "platform/ini_file.h"
#include "support/temp_profile.h"

#include <gtest/gtest.h>

#include <QFile>

#include <vector>

namespace {

// Views are only keys to the model.
constexpr std::uintptr_t kTree = 101;
constexpr std::uintptr_t kUsers = 102;
constexpr std::uintptr_t kEvents = 103;
constexpr std::uintptr_t kCentre = 100;

struct Host
{
    explicit Host(QSize size = QSize(800, 600))
    {
        model.SetCentre(kCentre);
        model.SetClientSize(size);
        tree = model.AddPane(kTree, kPaneAllStyles);
        users = model.AddPane(kUsers, kPaneAllStyles);
        events = model.AddPane(kEvents, kPaneAllStyles);
    }

    // The layout of a first run: the user list on the right, the tree into its column, the event view
    // at the bottom.
    void FirstRun()
    {
        right = model.DockPane(users, kDockRight);
        model.DockPaneInto(tree, right);
        bottom = model.DockPane(events, kDockBottom);
    }

    std::vector<int> Lengths(DockContainerId container) const
    {
        std::vector<int> lengths;
        for (DockPaneId pane : model.Container(container)->panes)
            lengths.push_back(model.Pane(pane)->dockLength);
        return lengths;
    }

    CDockLayoutModel model;
    DockPaneId tree = 0;
    DockPaneId users = 0;
    DockPaneId events = 0;
    DockContainerId right = 0;
    DockContainerId bottom = 0;
};

QString FileText(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}

} // namespace

TEST(DockLayout, FirstRunLayoutSavesTwoContainers)
{
    Host host;
    host.FirstRun();
    const CDockContainer* right = host.model.Container(host.right);
    EXPECT_EQ(right->rect, QRect(625, 0, 175, 600));
    EXPECT_EQ(host.model.Container(host.bottom)->rect, QRect(0, 425, 625, 175));
    EXPECT_EQ(host.model.CentreRect(), QRect(0, 0, 625, 425));
    // The tree joined below the user list; the column's 600 pixels less one bar are shared.
    EXPECT_EQ(right->panes, (std::vector<DockPaneId>{host.users, host.tree}));
    EXPECT_EQ(host.Lengths(host.right), (std::vector<int>{298, 297}));
    EXPECT_EQ(host.model.Pane(host.tree)->frame, QRect(5, 303, 170, 297));

    TempFolder folder;
    const QString path = folder.Path(QStringLiteral("window.ini"));
    ASSERT_TRUE(SaveDockLayout(host.model, path));
    EXPECT_EQ(FileText(path), QStringLiteral("[DockWindow.00]\n"
                                             "Style=0x10000004\n"
                                             "Width=175\n"
                                             "Window.00.Index=1\n"
                                             "Window.00.Style=0x1008003f\n"
                                             "Window.00.DockSize=0x012a00aa\n"
                                             "Window.00.FloatSize=0x00c800c8\n"
                                             "Window.01.Index=0\n"
                                             "Window.01.Style=0x1008003f\n"
                                             "Window.01.DockSize=0x012900aa\n"
                                             "Window.01.FloatSize=0x00c800c8\n"
                                             "[DockWindow.01]\n"
                                             "Style=0x10000008\n"
                                             "Width=175\n"
                                             "Window.00.Index=2\n"
                                             "Window.00.Style=0x1008003f\n"
                                             "Window.00.DockSize=0x027100aa\n"
                                             "Window.00.FloatSize=0x00c800c8\n"));
}

TEST(DockLayout, PanesThatNoEntryPlacesAreReported)
{
    struct Case
    {
        const char* name;
        CDockLayoutFile layout;
        std::vector<int> unplaced; // pane indexes: 0 tree, 1 users, 2 events
    };
    auto pane = [](int index) {
        return CDockPaneEntry{index, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    };
    const int right = kStyleVisible | kDockRight;
    const std::vector<Case> cases = {
        {"nothing stored", {}, {0, 1, 2}},
        {"every pane placed", {{{right, 170, {pane(1), pane(0)}}}, {pane(2)}}, {}},
        {"an index of no pane and one taken twice", {{{right, 170, {pane(9), pane(1), pane(1)}}}, {}}, {0, 2}},
        {"a container on no side", {{{kStyleVisible | 0x7000, 170, {pane(0)}}}, {pane(2)}}, {0, 1}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Host host;
        const DockPaneId ids[] = {host.tree, host.users, host.events};
        std::vector<DockPaneId> expected;
        for (int index : test.unplaced)
            expected.push_back(ids[index]);
        EXPECT_EQ(ApplyDockLayout(host.model, test.layout), expected);
    }
}

TEST(DockLayout, SaveAndLoadGiveTheSameGeometry)
{
    Host host;
    host.FirstRun();
    host.model.SetPaneLength(host.users, 200);
    host.model.SetContainerWidth(host.bottom, 120);
    host.model.FloatPane(host.tree, QRect(40, 50, 230, 180));
    host.model.SetPaneVisible(host.tree, false);
    TempFolder folder;
    const QString path = folder.Path(QStringLiteral("window.ini"));
    ASSERT_TRUE(SaveDockLayout(host.model, path));

    Host loaded;
    LoadDockLayout(loaded.model, path);
    EXPECT_EQ(SnapshotDockLayout(loaded.model), SnapshotDockLayout(host.model));
    ASSERT_EQ(loaded.model.Containers().size(), 2u);
    for (DockPaneId pane : {loaded.tree, loaded.users, loaded.events}) {
        EXPECT_EQ(loaded.model.GlobalPaneRect(pane), host.model.GlobalPaneRect(pane)) << pane;
        EXPECT_EQ(loaded.model.Pane(pane)->visible, host.model.Pane(pane)->visible) << pane;
    }
    EXPECT_EQ(loaded.model.CentreRect(), host.model.CentreRect());
    EXPECT_EQ(loaded.model.Pane(loaded.tree)->floatPos, QPoint(40, 50));
}

TEST(DockLayout, HidingAndShowingTheSecondOfTwoPanes)
{
    Host host;
    const DockContainerId left = host.model.DockPane(host.tree, kDockLeft);
    host.model.DockPaneInto(host.users, left);
    ASSERT_EQ(host.model.SetPaneLength(host.tree, 300), 1);
    EXPECT_EQ(host.Lengths(left), (std::vector<int>{300, 295}));
    host.model.SetPaneVisible(host.users, false);
    EXPECT_EQ(host.Lengths(left), (std::vector<int>{600, 595}));
    host.model.SetPaneVisible(host.users, true);
    EXPECT_EQ(host.Lengths(left), (std::vector<int>{300, 295}));
}

TEST(DockLayout, AColumnTooShortForItsPanesGivesEachTheLeast)
{
    Host host(QSize(800, 60));
    const DockContainerId left = host.model.DockPane(host.tree, kDockLeft);
    host.model.DockPaneInto(host.users, left);
    host.model.DockPaneInto(host.events, left);
    EXPECT_EQ(host.Lengths(left), (std::vector<int>{28, 28, 28}));
    EXPECT_EQ(host.model.Pane(host.events)->frame, QRect(0, 66, 170, 28));
    // Bars after the first two panes; the last pane's bar is empty.
    const auto& bars = host.model.Container(left)->bars.Bars();
    ASSERT_EQ(bars.size(), 4u);
    EXPECT_EQ(bars[0].rect, QRect(170, 0, 5, 60));
    EXPECT_EQ(bars[1].rect, QRect(0, 28, 170, 5));
    EXPECT_EQ(bars[2].rect, QRect(0, 61, 170, 5));
    EXPECT_TRUE(bars[3].rect.isEmpty());
}

TEST(DockLayout, AShortfallPassesOverAHiddenPane)
{
    Host host(QSize(800, 300));
    const DockContainerId left = host.model.DockPane(host.tree, kDockLeft);
    host.model.DockPaneInto(host.users, left);
    host.model.DockPaneInto(host.events, left);
    host.model.SetPaneLength(host.tree, 40);
    host.model.SetPaneLength(host.users, 60);
    EXPECT_EQ(host.Lengths(left), (std::vector<int>{40, 60, 190}));
    host.model.SetPaneVisible(host.users, false);
    // 65 pixels for two visible panes: 32 each, the last one 33; the hidden pane takes the share in force.
    EXPECT_EQ(host.Lengths(left), (std::vector<int>{72, 92, 223}));
    // Shrinking the column by 200 asks 100 of each visible pane: the first stops at 28 and the last
    // gives its shortfall of 56 as well.
    host.model.SetClientSize(QSize(800, 100));
    EXPECT_EQ(host.Lengths(left), (std::vector<int>{28, 28, 67}));
    EXPECT_EQ(28 + 5 + 67, 100);
}

TEST(DockLayout, SetSize)
{
    struct Case
    {
        const char* name;
        int pane;   // 0, 1 or 2
        int length;
        int result;
        std::vector<int> lengths;
    };
    // A 300-pixel column of 90, 100 and 100.
    const Case cases[] = {
        {"growing the first takes from the second", 0, 120, 1, {120, 70, 100}},
        {"growing the first past the second's least takes from the third", 0, 190, 1, {190, 28, 72}},
        {"growing the middle takes after it first", 1, 150, 1, {90, 150, 50}},
        {"growing the middle past those after takes from before", 1, 200, 1, {62, 200, 28}},
        {"shrinking the first grows the second", 0, 50, 1, {50, 140, 100}},
        {"shrinking the last grows the one before", 2, 60, 1, {90, 140, 60}},
        {"shrinking below the least: the pane after grows all the same, the last gives", 0, 10, 1, {28, 180, 82}},
        {"growing beyond all the others can give", 2, 500, 1, {28, 28, 234}},
    };
    for (const Case& c : cases) {
        Host host(QSize(800, 300));
        const DockContainerId left = host.model.DockPane(host.tree, kDockLeft);
        host.model.DockPaneInto(host.users, left);
        host.model.DockPaneInto(host.events, left);
        host.model.SetPaneLength(host.tree, 90);
        host.model.SetPaneLength(host.events, 100);
        ASSERT_EQ(host.Lengths(left), (std::vector<int>{90, 100, 100}));
        const DockPaneId panes[] = {host.tree, host.users, host.events};
        EXPECT_EQ(host.model.SetPaneLength(panes[c.pane], c.length), c.result) << c.name;
        EXPECT_EQ(host.Lengths(left), c.lengths) << c.name;
    }
}

TEST(DockLayout, SetSizeThatChangesNothing)
{
    Host host;
    const DockContainerId left = host.model.DockPane(host.tree, kDockLeft);
    host.model.DockPaneInto(host.users, left);
    host.model.SetPaneVisible(host.users, false);
    const std::vector<int> before = host.Lengths(left);
    EXPECT_EQ(host.model.SetPaneLength(host.users, 100), 0) << "a hidden pane";
    EXPECT_EQ(host.model.SetPaneLength(host.tree, 100), 0) << "shortening the only visible pane";
    EXPECT_EQ(host.model.SetPaneLength(host.events, 100), 0) << "a floating pane";
    EXPECT_EQ(host.Lengths(left), before);
    EXPECT_EQ(host.model.SetContainerWidth(left, 3), 1);
    EXPECT_EQ(host.model.ContainerWidth(left), 28);
    EXPECT_EQ(host.model.SetContainerWidth(999, 100), 0);
}

TEST(DockLayout, Requests)
{
    Host host;
    EXPECT_EQ(host.model.AddPane(kTree, kPaneAllStyles), 0) << "a second pane for a view";
    EXPECT_FALSE(host.model.SetCentre(kEvents)) << "a second centre";
    EXPECT_EQ(host.model.DockPane(host.tree, 3), 0);
    EXPECT_EQ(host.model.DockPane(999, kDockLeft), 0);
    EXPECT_EQ(host.model.DockPaneInto(host.tree, 999), 0);
    EXPECT_TRUE(host.model.Containers().empty());
    EXPECT_FALSE(host.model.Pane(host.tree)->visible) << "a new pane floats hidden until placed";

    const DockContainerId left = host.model.DockPane(host.tree, kDockLeft);
    host.model.DockPaneInto(host.users, left);
    EXPECT_TRUE(host.model.FloatPane(host.tree, QRect(10, 20, 300, 100)));
    EXPECT_EQ(host.model.Pane(host.tree)->floatSize, QSize(300, 100));
    EXPECT_EQ(host.Lengths(left), (std::vector<int>{600}));
    EXPECT_TRUE(host.model.RemovePane(host.users));
    EXPECT_FALSE(host.model.RemovePane(host.users));
    EXPECT_TRUE(host.model.Containers().empty()) << "an empty container goes at the next layout";
    EXPECT_EQ(host.model.CentreRect(), QRect(0, 0, 800, 600));
}

TEST(DockLayout, TheFirstContainersTakeTheOuterStrips)
{
    Host host(QSize(800, 600));
    const DockContainerId bottom = host.model.DockPane(host.events, kDockBottom);
    const DockContainerId left = host.model.DockPane(host.tree, kDockLeft);
    const DockContainerId top = host.model.DockPane(host.users, kDockTop);
    EXPECT_EQ(host.model.Container(bottom)->rect, QRect(0, 425, 800, 175));
    EXPECT_EQ(host.model.Container(left)->rect, QRect(0, 0, 175, 425));
    EXPECT_EQ(host.model.Container(top)->rect, QRect(175, 0, 625, 175));
    EXPECT_EQ(host.model.CentreRect(), QRect(175, 175, 625, 250));
    // A client narrower than its columns is widened for the strips.
    host.model.SetContainerWidth(left, 500);
    host.model.SetClientSize(QSize(300, 600));
    EXPECT_EQ(host.model.Container(left)->rect, QRect(0, 0, 500, 425));
    EXPECT_EQ(host.model.CentreRect(), QRect(500, 175, 0, 250));
}

TEST(DockLayout, AContainerWithoutVisiblePanesHidesAndComesBack)
{
    Host host;
    host.FirstRun();
    host.model.SetPaneVisible(host.events, false);
    EXPECT_FALSE(host.model.Container(host.bottom)->visible);
    EXPECT_EQ(host.model.CentreRect(), QRect(0, 0, 625, 600));
    host.model.SetPaneVisible(host.events, true);
    EXPECT_TRUE(host.model.Container(host.bottom)->visible);
    EXPECT_EQ(host.model.CentreRect(), QRect(0, 0, 625, 425));
}

TEST(DockLayout, AContainerSavedHiddenComesBackHidden)
{
    Host host;
    host.FirstRun();
    host.model.SetContainerVisible(host.right, false);
    TempFolder folder;
    const QString path = folder.Path(QStringLiteral("window.ini"));
    SaveDockLayout(host.model, path);
    EXPECT_EQ(IniReadString(QStringLiteral("DockWindow.00"), QStringLiteral("Style"), QString(), path),
              QStringLiteral("0x00000004"));

    Host loaded;
    LoadDockLayout(loaded.model, path);
    ASSERT_EQ(loaded.model.Containers().size(), 2u);
    const CDockContainer& right = *loaded.model.Containers()[0];
    EXPECT_FALSE(right.visible);
    EXPECT_EQ(right.panes, (std::vector<DockPaneId>{loaded.users, loaded.tree}));
    EXPECT_TRUE(loaded.model.Pane(loaded.users)->visible);
    EXPECT_EQ(loaded.model.CentreRect(), QRect(0, 0, 800, 425));
}

TEST(DockLayout, SavingDeletesStaleSections)
{
    TempFolder folder;
    const QString path = folder.Path(QStringLiteral("window.ini"));
    folder.WriteBytes(QStringLiteral("window.ini"), "[Main]\nRectangle=1\n[DockWindow.02]\nStyle=0x10000001\n"
                                                    "[DockWindow.03]\nStyle=0x10000002\n[FloatWindow]\nx=1\n"
                                                    "[DockWindow.04]\nStyle=0x10000002\n");
    Host host;
    const DockContainerId left = host.model.DockPane(host.tree, kDockLeft);
    host.model.DockPane(host.users, kDockTop);
    ASSERT_NE(left, 0);
    ASSERT_TRUE(SaveDockLayout(host.model, path));
    // Three panes: sections 00 to 03 are replaced or deleted; the event view never docked, so it floats.
    EXPECT_EQ(IniSectionNames(path), (QStringList{QStringLiteral("Main"), QStringLiteral("DockWindow.04"),
                                                  QStringLiteral("DockWindow.00"), QStringLiteral("DockWindow.01"),
                                                  QStringLiteral("FloatWindow")}));
    EXPECT_EQ(IniReadString(QStringLiteral("FloatWindow"), QStringLiteral("Window.00.Index"), QString(), path),
              QStringLiteral("2"));
    EXPECT_EQ(IniReadString(QStringLiteral("FloatWindow"), QStringLiteral("Window.00.Style"), QString(), path),
              QStringLiteral("0x0008003f"));
    EXPECT_EQ(IniReadString(QStringLiteral("FloatWindow"), QStringLiteral("Window.00.FloatPos"), QString(), path),
              QStringLiteral("0x00000000"));

    host.model.DockPaneInto(host.events, left);
    ASSERT_TRUE(SaveDockLayout(host.model, path));
    EXPECT_FALSE(IniSectionNames(path).contains(QStringLiteral("FloatWindow")));
}

TEST(DockLayout, LoadingSkipsIndexesThatNameNoPaneOrOneAlreadyPlaced)
{
    TempFolder folder;
    const QString path = folder.Path(QStringLiteral("window.ini"));
    folder.WriteBytes(QStringLiteral("window.ini"), "[DockWindow.00]\nStyle=0x10000001\nWidth=120\n"
                                                    "Window.00.Index=7\nWindow.01.Index=-5\n"
                                                    "Window.02.Index=1\nWindow.03.Index=1\n"
                                                    "Window.04.Index=0\nWindow.04.DockSize=0x0064ffff\n"
                                                    "[DockWindow.01]\nStyle=0x10000003\nWindow.00.Index=2\n"
                                                    "[DockWindow.02]\nStyle=0x10000002\nWindow.00.Index=0\n"
                                                    "[FloatWindow]\nWindow.00.Index=1\n"
                                                    "Window.01.Index=2\nWindow.01.Style=0x00080030\n"
                                                    "Window.01.FloatPos=0xfff60014\n");
    Host host;
    LoadDockLayout(host.model, path);
    ASSERT_EQ(host.model.Containers().size(), 1u);
    const CDockContainer& left = *host.model.Containers()[0];
    EXPECT_EQ(left.side, kDockLeft);
    EXPECT_EQ(left.width, 120);
    EXPECT_EQ(left.panes, (std::vector<DockPaneId>{host.users, host.tree}));
    const CDockPane& events = *host.model.Pane(host.events);
    EXPECT_EQ(events.container, 0);
    EXPECT_EQ(events.floatPos, QPoint(20, -10));
    EXPECT_EQ(events.style, 0x80030);
    EXPECT_FALSE(events.visible);
}

TEST(DockLayout, DropTargets)
{
    Host host;
    host.model.SetHostOrigin(QPoint(1000, 2000));
    host.FirstRun();
    const QPoint origin(1000, 2000);
    const QRect dragged(origin + QPoint(300, 200), QSize(50, 50));
    const DockPaneId noFloat = host.model.AddPane(104, kPaneAllStyles & ~kPaneMayFloat);
    const DockPaneId rightOnly = host.model.AddPane(105, kPaneDockRight | kPaneMayFloat);
    host.model.DockPane(noFloat, kDockLeft);
    const QRect centre = host.model.CentreRect().translated(origin);
    ASSERT_EQ(centre, QRect(origin + QPoint(175, 0), QSize(450, 425)));
    using Kind = CDockDrop::Kind;
    struct Case
    {
        const char* name;
        DockPaneId pane;
        QPoint cursor; // in host coordinates
        bool control;
        bool shift;
        CDockDrop expected;
    };
    const QRect floatGhost(dragged.topLeft(), QSize(200, 200));
    const Case cases[] = {
        {"over the centre's middle: float", host.tree, {400, 200}, false, false, {Kind::Float, 0, 0, 0, floatGhost}},
        {"over the other pane of its column: reorder", host.tree, {700, 50}, false, false,
         {Kind::Reorder, host.users, 0, 0, host.model.GlobalPaneRect(host.users)}},
        {"over itself", host.tree, {700, 500}, false, false,
         {Kind::Self, 0, 0, 0, host.model.GlobalPaneRect(host.tree)}},
        {"Ctrl over its column: float", host.tree, {700, 50}, true, false, {Kind::Float, 0, 0, 0, floatGhost}},
        {"Ctrl over a side without float: stays", noFloat, {180, 10}, true, false,
         {Kind::Self, 0, 0, 0, host.model.GlobalPaneRect(noFloat)}},
        {"over another container", host.tree, {300, 500}, false, false,
         {Kind::Container, 0, host.bottom, 0, host.model.GlobalContainerRect(host.bottom)}},
        {"over a container of a side it may not dock at", rightOnly, {300, 500}, false, false,
         {Kind::Float, 0, 0, 0, floatGhost}},
        {"the corner: left before top", host.tree, {180, 10}, false, false,
         {Kind::Side, 0, 0, kDockLeft, QRect(centre.topLeft(), QSize(170, 425))}},
        {"the corner with Shift: top before left", host.tree, {180, 10}, false, true,
         {Kind::Side, 0, 0, kDockTop, QRect(centre.topLeft(), QSize(450, 170))}},
        {"the bottom right corner: right before bottom", host.events, {620, 420}, false, false,
         {Kind::Side, 0, 0, kDockRight, QRect(origin + QPoint(455, 0), QSize(170, 425))}},
        {"the bottom right corner with Shift", host.events, {620, 420}, false, true,
         {Kind::Side, 0, 0, kDockBottom, QRect(origin + QPoint(175, 255), QSize(450, 170))}},
        {"a side it may not dock at", rightOnly, {180, 10}, false, false, {Kind::Float, 0, 0, 0, floatGhost}},
    };
    for (const Case& c : cases) {
        const CTrackPointer pointer{origin + c.cursor, c.control, c.shift};
        EXPECT_EQ(FindDockDrop(host.model, c.pane, dragged, pointer), c.expected) << c.name;
    }
}

TEST(DockLayout, APaneDroppedOnAnotherTakesItsPlace)
{
    Host host;
    const DockContainerId left = host.model.DockPane(host.tree, kDockLeft);
    host.model.DockPaneInto(host.users, left);
    host.model.DockPaneInto(host.events, left);
    const auto order = [&] { return host.model.Container(left)->panes; };
    const auto drop = [&](DockPaneId moved, DockPaneId target) {
        const CTrackPointer pointer{host.model.GlobalPaneRect(target).center()};
        const CDockDrop found = FindDockDrop(host.model, moved, QRect(0, 0, 10, 10), pointer);
        ASSERT_EQ(found.kind, CDockDrop::Kind::Reorder);
        ApplyDockDrop(host.model, moved, found);
    };
    drop(host.tree, host.users); // downwards
    EXPECT_EQ(order(), (std::vector<DockPaneId>{host.users, host.tree, host.events}));
    drop(host.events, host.users); // upwards
    EXPECT_EQ(order(), (std::vector<DockPaneId>{host.events, host.users, host.tree}));
    drop(host.events, host.tree); // downwards past one
    EXPECT_EQ(order(), (std::vector<DockPaneId>{host.users, host.tree, host.events}));
    EXPECT_EQ(host.model.Pane(host.events)->frame.bottom() + 1, 600);
}

TEST(DockLayout, ContainerBarLimitsAndDrags)
{
    Host host;
    host.FirstRun();
    const CDockContainer& right = *host.model.Container(host.right);
    // The right column's inner bar: from a 33-pixel column to no centre window.
    const QRect inner = right.bars.FindBar(0)->rect;
    EXPECT_EQ(inner, QRect(0, 0, 5, 600));
    EXPECT_EQ(ContainerBarLimit(host.model, host.right, 0, inner), QRect(-625, 0, 625 + 147, 600));
    // The bar after the user list (298) over the tree (297).
    const std::uintptr_t usersKey = static_cast<std::uintptr_t>(host.users);
    const QRect bar = right.bars.FindBar(usersKey)->rect;
    EXPECT_EQ(bar, QRect(5, 298, 170, 5));
    EXPECT_EQ(ContainerBarLimit(host.model, host.right, usersKey, bar), QRect(5, 28, 170, 5 + 270 + 269));
    // The bottom row's inner bar: up to the top of the client, down to 33.
    const QRect rowInner = host.model.Container(host.bottom)->bars.FindBar(0)->rect;
    EXPECT_EQ(ContainerBarLimit(host.model, host.bottom, 0, rowInner), QRect(0, -425, 625, 425 + 147));

    EXPECT_FALSE(ApplyContainerBarDrag(host.model, host.right, usersKey, 0, 0));
    EXPECT_TRUE(ApplyContainerBarDrag(host.model, host.right, usersKey, 40, 20));
    EXPECT_EQ(host.Lengths(host.right), (std::vector<int>{318, 277}));
    EXPECT_TRUE(ApplyContainerBarDrag(host.model, host.right, 0, -25, 0));
    EXPECT_EQ(host.model.ContainerWidth(host.right), 200);
    EXPECT_TRUE(ApplyContainerBarDrag(host.model, host.bottom, 0, 0, -25));
    EXPECT_EQ(host.model.ContainerWidth(host.bottom), 200);
}

TEST(PaneFrameLayout, CaptionBandAndCloseButton)
{
    struct Case
    {
        const char* name;
        int side;
        int style;
        QRect band;
        QRect close;
        QRect view;
    };
    const Case cases[] = {
        {"in a column: across the top", kDockRight, kPaneAllStyles, {0, 0, 170, 20}, {154, 3, 13, 13},
         {0, 20, 170, 280}},
        {"in a row: down the left", kDockBottom, kPaneAllStyles, {0, 0, 20, 300}, {3, 3, 13, 13},
         {20, 0, 150, 300}},
        {"floating: down the left", 0, kPaneAllStyles, {0, 0, 20, 300}, {3, 3, 13, 13}, {20, 0, 150, 300}},
        {"no close button", kDockLeft, kPaneCaption, {0, 0, 170, 20}, {}, {0, 20, 170, 280}},
        {"no band, no button", kDockLeft, kPaneCloseButton, {}, {}, {0, 0, 170, 300}},
    };
    for (const Case& c : cases) {
        const CPaneFrameGeometry geometry = LayOutPaneFrame(QSize(170, 300), c.side, c.style);
        EXPECT_EQ(geometry.band, c.band) << c.name;
        EXPECT_EQ(geometry.closeButton, c.close) << c.name;
        EXPECT_EQ(geometry.view, c.view) << c.name;
        if (!c.close.isEmpty()) {
            EXPECT_FALSE(geometry.title.intersects(geometry.closeButton)) << c.name;
        }
    }
}

TEST(DockLayout, HandEditedSizesStayWithinBounds)
{
    TempFolder folder;
    const QString path = folder.Path(QStringLiteral("window.ini"));
    folder.WriteBytes(QStringLiteral("window.ini"), "[DockWindow.00]\nStyle=0x10000001\nWidth=2147483647\n"
                                                    "Window.00.Index=0\n"
                                                    "[DockWindow.01]\nStyle=0x10000004\nWidth=2147483000\n"
                                                    "Window.00.Index=1\n"
                                                    "[FloatWindow]\nWindow.00.Index=2\nWindow.00.Style=0x1008003f\n"
                                                    "Window.00.DockSize=0x0000ff00\n");
    Host host;
    LoadDockLayout(host.model, path);
    ASSERT_EQ(host.model.Containers().size(), 2u);
    const CDockContainer& left = *host.model.Containers()[0];
    const CDockContainer& right = *host.model.Containers()[1];
    EXPECT_EQ(left.width, 32767);
    EXPECT_EQ(right.width, 32767);
    EXPECT_EQ(right.rect, QRect(32767, 0, 32767, 600));
    EXPECT_EQ(host.model.CentreRect(), QRect(32767, 0, 0, 600));
    // A floating pane whose stored thickness is negative opens a container of the least width.
    const DockContainerId bottom = host.model.DockPane(host.events, kDockBottom);
    EXPECT_EQ(host.model.ContainerWidth(bottom), 28);
    // Requests far out of range are taken at the bounds.
    EXPECT_EQ(host.model.SetContainerWidth(bottom, -2147483647 - 1), 1);
    EXPECT_EQ(host.model.ContainerWidth(bottom), 28);
    host.model.DockPaneInto(host.users, host.model.Containers()[0]->id);
    EXPECT_EQ(host.model.SetPaneLength(host.tree, -2147483647 - 1), 1);
    EXPECT_EQ(host.Lengths(left.id), (std::vector<int>{28, 567}));
    EXPECT_EQ(host.model.SetPaneLength(host.tree, 2147483647), 1);
    EXPECT_EQ(host.Lengths(left.id), (std::vector<int>{567, 28}));
}
