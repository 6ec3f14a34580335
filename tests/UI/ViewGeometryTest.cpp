// Frames, anchor points, transforms and conversions between views.
#include <cmath>
#include <numbers>

#include "Platform/UI/View.h"
#include "UiTestSupport.h"

using gfx::AffineTransform;
using gfx::Point;
using gfx::Rect;
using uitest::expectNear;

namespace {

// Pins down the geometry and tree rules of views by comparing results with hand-computed numbers.
// A table of cases checks the frame as the box around the transformed bounds, and further tests
// set frames and anchors directly, convert points through nested views, and rearrange the tree.
// Two small subclasses observe what the tree does on its own: one logs hook calls into a shared
// vector, the other counts layout passes. Exact comparison is used where the arithmetic is plain,
// and a tolerance where rotations round.
constexpr double kPi = std::numbers::pi;

struct FrameCase {
  const char* name;
  Rect bounds;
  // Where the anchor lies in the superview's coordinates; it is the view's centre only when the
  // anchor is (0.5, 0.5).
  Point position;
  // A fraction of the bounds size that may fall outside 0 to 1: 1.2 on a height of 20 puts the
  // pivot 24 down, 4 below the bottom edge.
  Point anchor;
  AffineTransform transform;
  // The expected result, compared with the computed frame and not passed to the view.
  Rect frame;
};

class FrameOfTransformedView : public ::testing::TestWithParam<FrameCase> {};

// Works for any case by placing the bounds around the anchor, transforming, and adding the
// position. In quarterTurnLowAnchor the bounds span x -20 to 20 and y -24 to -4 about the pivot;
// the turn maps (x, y) to (-y, x), giving x 4 to 24 and y -20 to 20, so the frame is (104, 80, 20,
// 40).
TEST_P(FrameOfTransformedView, IsTheBoundingBoxAboutTheAnchor) {
  const auto& c = GetParam();
  auto v = ui::make<ui::View>();
  v->setBounds(c.bounds);
  v->layer().setAnchorPoint(c.anchor);
  v->setCenter(c.position);
  v->setTransform(c.transform);
  expectNear(v->frame(), c.frame);
}

// The last argument names each test after its case, so names must be unique and limited to
// characters valid in a test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameOfTransformedView,
    ::testing::Values(
        FrameCase{"identity", {0, 0, 40, 20}, {100, 100}, {0.5f, 0.5f}, {}, {80, 90, 40, 20}},
        // Anchor below the view: a quarter turn swings the view to the right of its pivot.
        FrameCase{"quarterTurnLowAnchor", {0, 0, 40, 20}, {100, 100}, {0.5f, 1.2f},
                  AffineTransform::makeRotation(kPi / 2), {104, 80, 20, 40}},
        FrameCase{"halfTurnLowAnchor", {0, 0, 40, 20}, {100, 100}, {0.5f, 1.2f},
                  AffineTransform::makeRotation(kPi), {80, 104, 40, 20}},
        FrameCase{"topLeftAnchorEighthTurn", {0, 0, 10, 10}, {0, 0}, {0, 0},
                  AffineTransform::makeRotation(kPi / 4),
                  {static_cast<float>(-10 / std::sqrt(2.0)), 0, static_cast<float>(20 / std::sqrt(2.0)),
                   static_cast<float>(20 / std::sqrt(2.0))}},
        FrameCase{"scaleAboutCentre", {0, 0, 40, 20}, {50, 50}, {0.5f, 0.5f},
                  AffineTransform::makeScale(0.5, 2), {40, 30, 20, 40}},
        FrameCase{"boundsOriginDoesNotMoveFrame", {7, 9, 40, 20}, {100, 100}, {0.5f, 0.5f}, {},
                  {80, 90, 40, 20}}),
    [](const auto& info) { return info.param.name; });

TEST(ViewFrame, SettingTheFrameSetsSizeAndPositionThroughTheAnchor) {
  auto v = ui::make<ui::View>();
  v->layer().setAnchorPoint({0, 1});
  // With the anchor at the bottom left, the position becomes (10 + 0 × 30, 20 + 1 × 40) = (10,
  // 60).
  v->setFrame({10, 20, 30, 40});
  EXPECT_EQ(v->bounds(), Rect(0, 0, 30, 40));
  EXPECT_EQ(v->center(), Point(10, 60));
  EXPECT_EQ(v->frame(), Rect(10, 20, 30, 40));
}

// The frame origin is position minus anchor times size. It moves from (0, 0) to (50, 25) because
// the position stays put while the anchor goes to the top left.
TEST(ViewFrame, MovingTheAnchorMovesTheFrameNotThePosition) {
  auto v = ui::make<ui::View>(Rect(0, 0, 100, 50));
  v->layer().setAnchorPoint({0, 0});
  EXPECT_EQ(v->center(), Point(50, 25));
  EXPECT_EQ(v->frame(), Rect(50, 25, 100, 50));
}

// One bad component rejects the whole call: the finite 10 × 10 size passed with the NAN origin is
// not applied either.
TEST(ViewFrame, NonFiniteGeometryIsRefused) {
  auto v = ui::make<ui::View>(Rect(1, 2, 3, 4));
  v->setFrame({NAN, 0, 10, 10});
  v->setCenter({INFINITY, 0});
  v->setTransform(AffineTransform(NAN, 0, 0, 1, 0, 0));
  EXPECT_EQ(v->frame(), Rect(1, 2, 3, 4));
}

TEST(ViewConversion, PointsRoundTripThroughNestedTransforms) {
  auto root = ui::make<ui::View>(Rect(0, 0, 320, 480));
  auto a = ui::make<ui::View>(Rect(40, 60, 200, 100));
  auto b = ui::make<ui::View>(Rect(10, 10, 50, 30));
  root->addSubview(a);
  a->addSubview(b);
  a->layer().setAnchorPoint({0.5f, 1.2f});
  a->setTransform(AffineTransform::makeRotation(0.7).scale(1.5, 0.8));
  // A bounds origin other than zero shifts the coordinates that b lives in, so conversions must
  // account for it as well as for the anchor and transform.
  a->setBounds({-5, 3, 200, 100});
  b->setTransform(AffineTransform::makeRotation(-2.1));
  // Includes points outside b's 50 × 30 bounds, since conversion must not clip.
  const Point samples[] = {{0, 0}, {12.5f, -3}, {49, 29}, {-100, 250}};
  for (Point p : samples) {
    Point inRoot = b->convertPointToView(p, root.get());
    expectNear(b->convertPointFromView(inRoot, root.get()), p, 1e-3f);
    Point inA = b->convertPointToView(p, a.get());
    // Going through a must agree with the direct route from b to root.
    expectNear(a->convertPointToView(inA, root.get()), inRoot, 1e-3f);
    expectNear(root->convertPointToView(inRoot, b.get()), p, 1e-3f);
  }
}

TEST(ViewConversion, QuarterTurnedChildMapsItsCorners) {
  auto root = ui::make<ui::View>(Rect(0, 0, 375, 667));
  // A landscape content view turned to stand in the portrait window.
  auto content = ui::make<ui::View>(Rect(0, 0, 375, 667));
  root->addSubview(content);
  // Swaps the size but keeps the centre at (187.5, 333.5), so the quarter turn fills the portrait
  // root exactly.
  content->setBounds({0, 0, 667, 375});
  content->setTransform(AffineTransform::makeRotation(kPi / 2));
  expectNear(content->frame(), Rect(0, 0, 375, 667));
  // The content's top-left corner lands at the window's top-right corner.
  expectNear(content->convertPointToView({0, 0}, root.get()), Point(375, 0));
  expectNear(content->convertPointToView({667, 375}, root.get()), Point(0, 667));
  // Here a null target gives the same coordinates as root. Content (x, y) maps to (375 - y, x), so
  // the 100 × 50 rectangle becomes 50 wide and 100 high, starting at x = 325.
  expectNear(content->convertRectToView({0, 0, 100, 50}, nullptr), Rect(325, 0, 50, 100));
}

TEST(ViewTree, ViewWithTagSearchesDepthFirstSelfFirst) {
  auto root = ui::make<ui::View>();
  auto a = ui::make<ui::View>();
  auto a1 = ui::make<ui::View>();
  auto b = ui::make<ui::View>();
  root->addSubview(a);
  a->addSubview(a1);
  root->addSubview(b);
  root->setTag(5);
  a1->setTag(7);
  b->setTag(7);
  EXPECT_EQ(root->viewWithTag(5), root.get());
  // Both a1 and b carry tag 7. Depth-first order reaches a1 inside a before b, whereas a search
  // level by level would find b first.
  EXPECT_EQ(root->viewWithTag(7), a1.get());
  EXPECT_EQ(b->viewWithTag(7), b.get());
  EXPECT_EQ(root->viewWithTag(99), nullptr);
}

// Records the hooks in order.
class HookView : public ui::View {
 public:
  // Borrowed, and dereferenced by the hooks without a check, so it must be set before the view
  // joins a tree and must outlive its use.
  std::vector<std::string>* log = nullptr;
  std::string name;
  // The cast requires each subview to be a HookView as well.
  void didAddSubview(View& v) override { log->push_back(name + ".didAdd(" + static_cast<HookView&>(v).name + ")"); }
  void willRemoveSubview(View& v) override {
    log->push_back(name + ".willRemove(" + static_cast<HookView&>(v).name + ")");
  }
  void didMoveToSuperview() override { log->push_back(name + ".didMoveToSuperview"); }
};

TEST(ViewTree, ZOrderOperationsKeepViewsAndLayersInStep) {
  // Declared before the views, so it is destroyed after them.
  std::vector<std::string> log;
  auto make = [&](const char* n) {
    auto v = ui::make<HookView>();
    v->log = &log;
    v->name = n;
    return v;
  };
  auto root = make("root");
  auto a = make("a"), b = make("b"), c = make("c"), d = make("d");
  root->addSubview(a);
  root->addSubview(b);
  root->insertSubview(c, 0);            // c a b
  root->insertSubviewAbove(d, a.get());  // c a d b
  root->bringSubviewToFront(c.get());    // a d b c
  root->sendSubviewToBack(b.get());      // b a d c
  root->exchangeSubviews(1, 3);          // b c d a
  auto names = [&] {
    std::string s;
    for (auto& v : root->subviews()) s += static_cast<HookView&>(*v).name;
    return s;
  };
  EXPECT_EQ(names(), "bcda");
  ASSERT_EQ(root->layer().sublayers().size(), 4u);
  // Compares identity at each index, so a reorder that touched just one of the two lists would
  // show up.
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(root->layer().sublayers()[i], root->subviews()[i]->layerPtr());
  // Drops the entries from building the tree, leaving the removal hooks to be compared: the
  // parent's before the child's.
  log.clear();
  d->removeFromSuperview();
  EXPECT_EQ(names(), "bca");
  EXPECT_EQ(d->superview(), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"root.willRemove(d)", "d.didMoveToSuperview"}));
}

TEST(ViewTree, AddingAnAncestorIsRefusedAndMovingReparents) {
  auto a = ui::make<ui::View>(), b = ui::make<ui::View>(), c = ui::make<ui::View>();
  a->addSubview(b);
  b->addSubview(c);
  c->addSubview(a);  // would make a cycle
  EXPECT_EQ(a->superview(), nullptr);
  a->addSubview(c);  // moves c from b to a
  EXPECT_EQ(c->superview(), a.get());
  EXPECT_TRUE(b->subviews().empty());
  EXPECT_EQ(c->layer().superlayer(), &a->layer());
}

TEST(ViewTree, SubviewOutlivingItsParentHasNoDanglingSuperview) {
  std::shared_ptr<ui::View> child = ui::make<ui::View>();
  {
    // The parent goes away at the end of this block while the child lives on through the outer
    // pointer, so its links upward must have been cleared.
    auto parent = ui::make<ui::View>();
    parent->addSubview(child);
  }
  EXPECT_EQ(child->superview(), nullptr);
  EXPECT_EQ(child->layer().superlayer(), nullptr);
}

class CountingView : public ui::View {
 public:
  int layouts = 0;
  void layoutSubviews() override { ++layouts; }
};

TEST(ViewLayout, LayoutRunsOnceAfterSizeChangesAndNotAfterMoves) {
  auto v = ui::make<CountingView>(Rect(0, 0, 10, 10));
  v->layoutIfNeeded();
  // Taken as a baseline, so the test does not depend on how many passes a new view needs.
  const int first = v->layouts;
  v->setCenter({50, 50});
  v->layoutIfNeeded();
  EXPECT_EQ(v->layouts, first);
  v->setBounds({0, 0, 20, 10});
  v->setFrame({0, 0, 30, 10});
  v->layoutIfNeeded();
  // The two size changes above share one pass, and this repeated call must add none.
  v->layoutIfNeeded();
  EXPECT_EQ(v->layouts, first + 1);
  v->addSubview(ui::make<ui::View>());
  v->layoutIfNeeded();
  EXPECT_EQ(v->layouts, first + 2);
}

}  // namespace
