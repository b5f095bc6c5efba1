#include "app/docking/dock_container_bars.h"
#include "app/docking/dock_layout_model.h"
#include "app/docking/tracker_bar_model.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A side container as the owner of its bars: the limits and the result come from the layout model;
// the ghost and the applied drags are recorded.
class ContainerOwner : public ITrackerBarOwner
{
public:
    ContainerOwner(CDockLayoutModel& model, DockContainerId container) : m_model(model), m_container(container) {}

    QRect TrackLimit(std::uintptr_t key, QRect& rect) override
    {
        return ContainerBarLimit(m_model, m_container, key, rect);
    }
    void DrawGhost(const QRect& rect, const QRect&) override { ghosts.push_back(rect); }
    void ApplyTrack(std::uintptr_t key, int dx, int dy, const QRect& finalRect, const CTrackPointer&) override
    {
        applied.push_back({dx, dy});
        lastFinal = finalRect;
        changed = ApplyContainerBarDrag(m_model, m_container, key, dx, dy);
    }

    std::vector<QRect> ghosts;
    std::vector<QPoint> applied;
    QRect lastFinal;
    bool changed = false;

private:
    CDockLayoutModel& m_model;
    DockContainerId m_container;
};

// A left column of two panes, 298 and 297 long, in an 800 x 600 host whose client starts at (0, 0).
struct Column
{
    Column()
    {
        model.SetCentre(1);
        model.SetClientSize(QSize(800, 600));
        first = model.AddPane(2, kPaneAllStyles);
        second = model.AddPane(3, kPaneAllStyles);
        left = model.DockPane(first, kDockLeft);
        model.DockPaneInto(second, left);
    }
    CTrackerBarModel& Bars() { return model.Container(left)->bars; }
    QPoint Origin() const { return model.Container(left)->rect.topLeft(); }
    std::vector<int> Lengths() const { return {model.PaneLength(first), model.PaneLength(second)}; }

    CDockLayoutModel model;
    DockPaneId first = 0;
    DockPaneId second = 0;
    DockContainerId left = 0;
};

CTrackPointer At(int x, int y)
{
    return CTrackPointer{QPoint(x, y)};
}

} // namespace

TEST(TrackerBar, WhatEachInputDoes)
{
    struct Case
    {
        TrackInput input;
        TrackEffect effect;
    };
    const Case cases[] = {
        {TrackInput::LeftPress, TrackEffect::Accept},   {TrackInput::LeftRelease, TrackEffect::Accept},
        {TrackInput::EscapeKey, TrackEffect::Cancel},   {TrackInput::SystemKey, TrackEffect::Cancel},
        {TrackInput::RightPress, TrackEffect::Cancel},  {TrackInput::MiddlePress, TrackEffect::Cancel},
        {TrackInput::CaptureLost, TrackEffect::Cancel}, {TrackInput::Quit, TrackEffect::Cancel},
        {TrackInput::MouseMove, TrackEffect::Move},     {TrackInput::OtherKey, TrackEffect::Move},
        {TrackInput::Other, TrackEffect::Deliver},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrackEffectOf(c.input), c.effect) << static_cast<int>(c.input);
}

TEST(TrackerBar, HitTestInRegistrationOrder)
{
    CTrackerBarModel bars;
    bars.RegisterBar(0, QRect(0, 0, 10, 10), CTrackerBarModel::kBothWays);
    bars.RegisterBar(7, QRect(5, 5, 10, 10), CTrackerBarModel::kVerticalOnly);
    bars.RegisterBar(8, QRect(), CTrackerBarModel::kVerticalOnly);
    EXPECT_EQ(bars.HitTest(QPoint(6, 6)), 0u);
    EXPECT_EQ(bars.HitTest(QPoint(10, 10)), 7u) << "right and bottom edges lie outside";
    EXPECT_EQ(bars.HitTest(QPoint(15, 5)), std::nullopt);
    EXPECT_EQ(bars.HitTest(QPoint(0, 0)), 0u);
    // A known key is replaced in place, keeping its turn.
    bars.RegisterBar(0, QRect(100, 100, 5, 5), CTrackerBarModel::kHorizontalOnly);
    ASSERT_EQ(bars.Bars().size(), 3u);
    EXPECT_EQ(bars.Bars()[0].mode, CTrackerBarModel::kHorizontalOnly);
    EXPECT_EQ(bars.HitTest(QPoint(6, 6)), 7u);
    bars.ForgetBars();
    EXPECT_EQ(bars.HitTest(QPoint(101, 101)), std::nullopt);
}

TEST(TrackerBar, NoBarIsHitWhileADragRuns)
{
    Column column;
    ContainerOwner owner(column.model, column.left);
    const QPoint inner = column.Bars().FindBar(0)->rect.center();
    ASSERT_EQ(column.Bars().HitTest(inner), 0u);
    column.Bars().Begin(owner, 0, At(inner.x(), inner.y()), column.Origin());
    EXPECT_TRUE(column.Bars().IsTracking());
    EXPECT_EQ(column.Bars().HitTest(inner), std::nullopt);
    column.Bars().Feed(TrackInput::EscapeKey, At(inner.x(), inner.y()));
    EXPECT_FALSE(column.Bars().IsTracking());
}

TEST(TrackerBar, AColumnsInnerBarStopsAtItsLimits)
{
    struct Case
    {
        const char* name;
        int dx;
        int width;
    };
    const Case cases[] = {
        {"towards the outer side: 33 wide at least", -500, 33},
        {"towards the centre: until it has no width", 2000, 800},
        {"within the limits", 30, 205},
    };
    for (const Case& c : cases) {
        Column column;
        ContainerOwner owner(column.model, column.left);
        const QPoint start(172, 300);
        column.Bars().Begin(owner, 0, At(172, 300), column.Origin());
        column.Bars().Feed(TrackInput::MouseMove, At(start.x() + c.dx, start.y() + 40));
        const QRect ghost = owner.ghosts.back();
        EXPECT_EQ(ghost.y(), 0) << c.name << ": a column's inner bar moves across only";
        column.Bars().Feed(TrackInput::LeftRelease, At(start.x() + c.dx, start.y() + 40));
        EXPECT_EQ(column.model.ContainerWidth(column.left), c.width) << c.name;
        EXPECT_EQ(owner.lastFinal.x() + 5, c.width) << c.name;
        EXPECT_EQ(column.model.CentreRect().width(), 800 - c.width) << c.name;
    }
}

TEST(TrackerBar, APaneBarPushesTheNextPanesDownToTheLeast)
{
    Column column;
    const DockPaneId third = column.model.AddPane(4, kPaneAllStyles);
    column.model.DockPaneInto(third, column.left);
    ContainerOwner owner(column.model, column.left);
    const auto key = static_cast<std::uintptr_t>(column.first);
    const QRect bar = column.Bars().FindBar(key)->rect;
    column.Bars().Begin(owner, key, At(bar.center().x(), bar.center().y()), column.Origin());
    column.Bars().Feed(TrackInput::MouseMove, At(bar.center().x() + 50, bar.center().y() + 1000));
    column.Bars().Feed(TrackInput::LeftPress, At(0, 0));
    EXPECT_EQ(column.model.PaneLength(column.first), 600 - 2 * 5 - 2 * 28);
    EXPECT_EQ(column.model.PaneLength(column.second), 28);
    EXPECT_EQ(column.model.PaneLength(third), 28);
}

TEST(TrackerBar, CancellingInputsChangeNothing)
{
    const TrackInput inputs[] = {TrackInput::EscapeKey, TrackInput::RightPress, TrackInput::MiddlePress,
                                 TrackInput::SystemKey, TrackInput::CaptureLost, TrackInput::Quit};
    for (TrackInput input : inputs) {
        for (std::uintptr_t key : {std::uintptr_t{0}, std::uintptr_t{1}}) {
            Column column;
            ContainerOwner owner(column.model, column.left);
            const QPoint start = column.Bars().FindBar(key)->rect.center();
            column.Bars().Begin(owner, key, At(start.x(), start.y()), column.Origin());
            column.Bars().Feed(TrackInput::MouseMove, At(start.x() + 40, start.y() + 40));
            EXPECT_EQ(column.Bars().Feed(input, At(start.x() + 40, start.y() + 40)), TrackEffect::Cancel);
            EXPECT_EQ(owner.applied, (std::vector<QPoint>{QPoint(0, 0)}));
            EXPECT_FALSE(owner.changed);
            EXPECT_TRUE(owner.ghosts.back().isEmpty()) << "the ghost is taken away";
            EXPECT_EQ(column.Lengths(), (std::vector<int>{298, 297}));
            EXPECT_EQ(column.model.ContainerWidth(column.left), 175);
        }
    }
}

TEST(TrackerBar, AReleaseWhereTheDragBeganSendsNoSetSize)
{
    Column column;
    ContainerOwner owner(column.model, column.left);
    const auto key = static_cast<std::uintptr_t>(column.first);
    const QPoint start = column.Bars().FindBar(key)->rect.center();
    column.Bars().Begin(owner, key, At(start.x(), start.y()), column.Origin());
    column.Bars().Feed(TrackInput::MouseMove, At(start.x(), start.y() + 30));
    column.Bars().Feed(TrackInput::MouseMove, At(start.x(), start.y()));
    column.Bars().Feed(TrackInput::LeftRelease, At(start.x(), start.y()));
    EXPECT_EQ(owner.applied, (std::vector<QPoint>{QPoint(0, 0)}));
    EXPECT_FALSE(owner.changed);
    EXPECT_EQ(column.Lengths(), (std::vector<int>{298, 297}));
}

TEST(TrackerBar, AKeyRedrawsTheGhostAtItsPointer)
{
    Column column;
    ContainerOwner owner(column.model, column.left);
    const auto key = static_cast<std::uintptr_t>(column.first);
    const QRect bar = column.Bars().FindBar(key)->rect;
    column.Bars().Begin(owner, key, At(50, 300), column.Origin());
    ASSERT_EQ(owner.ghosts, (std::vector<QRect>{bar}));
    EXPECT_EQ(column.Bars().Feed(TrackInput::OtherKey, At(60, 320)), TrackEffect::Move);
    EXPECT_EQ(owner.ghosts.back(), bar.translated(0, 20)) << "a pane bar in a column moves down only";
    EXPECT_EQ(column.Bars().Feed(TrackInput::Other, At(0, 0)), TrackEffect::Deliver);
    EXPECT_EQ(owner.ghosts.size(), 2u);
    column.Bars().Feed(TrackInput::LeftRelease, At(0, 0));
    EXPECT_EQ(owner.applied.back(), QPoint(0, 20)) << "a pane bar's limit keeps it across";
    EXPECT_EQ(column.Lengths(), (std::vector<int>{318, 277}));
}

namespace {

// An owner with a fixed limit, to see the clamping of the offsets.
class LimitOwner : public ITrackerBarOwner
{
public:
    explicit LimitOwner(QRect limit) : m_limit(limit) {}
    QRect TrackLimit(std::uintptr_t, QRect&) override { return m_limit; }
    void DrawGhost(const QRect& rect, const QRect&) override { ghost = rect; }
    void ApplyTrack(std::uintptr_t, int dx, int dy, const QRect&, const CTrackPointer&) override { applied = {dx, dy}; }
    QRect ghost;
    QPoint applied;

private:
    QRect m_limit;
};

} // namespace

TEST(TrackerBar, OffsetsAreClampedIntoTheLimit)
{
    struct Case
    {
        const char* name;
        int mode;
        QRect limit;
        QPoint moveTo;
        QPoint offsets;
        QPoint ghostAt;
    };
    using M = CTrackerBarModel;
    // The bar is (10, 10) 20 x 20; the drag starts at (20, 20).
    const Case cases[] = {
        {"no limit", M::kBothWays, QRect(), {500, -500}, {480, -520}, {490, -510}},
        {"inside", M::kBothWays, QRect(0, 0, 100, 100), {30, 40}, {10, 20}, {20, 30}},
        {"beyond the right and the top", M::kBothWays, QRect(0, 0, 100, 100), {500, -500}, {70, -10}, {80, 0}},
        {"crossed ends: the lower end wins", M::kBothWays, QRect(15, 15, 10, 10), {500, 500}, {5, 5}, {15, 15}},
        {"a bar moving vertically keeps both offsets", M::kVerticalOnly, QRect(), {30, 40}, {10, 20}, {10, 30}},
        {"a bar moving horizontally keeps both offsets", M::kHorizontalOnly, QRect(), {30, 40}, {10, 20}, {20, 10}},
    };
    for (const Case& c : cases) {
        CTrackerBarModel bars;
        bars.RegisterBar(0, QRect(10, 10, 20, 20), c.mode);
        LimitOwner owner(c.limit);
        bars.Begin(owner, 0, At(20, 20), QPoint(0, 0));
        bars.Feed(TrackInput::MouseMove, CTrackPointer{c.moveTo});
        EXPECT_EQ(owner.ghost, QRect(c.ghostAt, QSize(20, 20))) << c.name;
        bars.Feed(TrackInput::LeftRelease, CTrackPointer{c.moveTo});
        EXPECT_EQ(owner.applied, c.offsets) << c.name;
    }
}

TEST(TrackerBar, AnUnregisteredKeyDragsTheOwnersRectangle)
{
    CTrackerBarModel bars;
    LimitOwner owner{QRect()};
    bars.Begin(owner, 42, At(5, 5), QPoint(100, 100));
    EXPECT_TRUE(owner.ghost.isEmpty());
    bars.Feed(TrackInput::MouseMove, At(9, 7));
    EXPECT_TRUE(owner.ghost.isEmpty());
    bars.Feed(TrackInput::LeftPress, At(9, 7));
    EXPECT_EQ(owner.applied, QPoint(4, 2));
}
