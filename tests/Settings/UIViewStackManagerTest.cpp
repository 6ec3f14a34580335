// The page stack: where each direction puts the pages, the pop that undoes a push, the slides'
// durations and the refusal of a second transition while one runs.
#include "App/UIViewStackManager.h"
#include "SettingsTestSupport.h"

namespace settingstest {
namespace {

const gfx::Size kStack{375, 623};
const gfx::Size kPage{300, 500};
const gfx::Size kBeneath{320, 480};

TEST(UIViewStackManagerGeometry, PushDirections) {
  struct Case {
    int direction;
    gfx::Rect start;
    gfx::Rect beneath;
    int pop;
  };
  const Case cases[] = {
      {0, {0, 0, 300, 500}, {0, 0, 0, 0}, 0},
      {1, {-300, 0, 300, 500}, {375, 0, 300, 500}, 2},
      {2, {375, 0, 300, 500}, {-320, 0, 300, 500}, 1},
      {3, {0, -500, 300, 500}, {0, 623, 300, 500}, 4},
      {4, {0, 623, 300, 500}, {0, -480, 300, 500}, 3},
      {5, {375, 0, 300, 500}, {-320, 0, 300, 500}, 1},
      {6, {-300, 0, 300, 500}, {375, 0, 300, 500}, 2},   // above 5 counts as 1
      {9, {-300, 0, 300, 500}, {375, 0, 300, 500}, 2},
      {-4, {-300, 0, 300, 500}, {375, 0, 300, 500}, 2},
  };
  for (const Case& c : cases) {
    const auto f = UIViewStackManager::pushFrames(c.direction, kStack, kPage, kBeneath);
    EXPECT_EQ(f.start, c.start) << c.direction;
    EXPECT_EQ(f.beneathTarget, c.beneath) << c.direction;
    EXPECT_EQ(f.popDirection, c.pop) << c.direction;
  }
}

TEST(UIViewStackManagerGeometry, PopTargets) {
  EXPECT_EQ(UIViewStackManager::popTarget(0, kStack, kPage), gfx::Rect(0, 0, 0, 0));
  EXPECT_EQ(UIViewStackManager::popTarget(1, kStack, kPage), gfx::Rect(375, 0, 300, 500));
  EXPECT_EQ(UIViewStackManager::popTarget(2, kStack, kPage), gfx::Rect(-300, 0, 300, 500));
  EXPECT_EQ(UIViewStackManager::popTarget(3, kStack, kPage), gfx::Rect(0, 623, 300, 500));
  EXPECT_EQ(UIViewStackManager::popTarget(4, kStack, kPage), gfx::Rect(0, -500, 300, 500));
}

class UIViewStackManagerTest : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    if (IsSkipped()) return;
    manager = ui::make<UIViewStackManager>(gfx::Rect(0, 44, 375, 623));
    window->addSubview(manager);
  }
  std::shared_ptr<ui::View> page() { return ui::make<ui::View>(gfx::Rect(0, 0, 375, 623)); }
  std::shared_ptr<UIViewStackManager> manager;
};

TEST_F(UIViewStackManagerTest, ASlideTakesItsDurationAndRefusesAnotherMeanwhile) {
  auto root = page(), second = page(), third = page();
  EXPECT_FALSE(manager->pushView(nullptr, 0, 0));
  ASSERT_TRUE(manager->pushView(root, 0, 0));
  EXPECT_FALSE(manager->isTransitioning());
  ASSERT_TRUE(manager->pushView(second, 2, 0.35f));
  EXPECT_TRUE(manager->isTransitioning());
  EXPECT_FALSE(manager->pushView(third, 2, 0.35f));
  EXPECT_FALSE(manager->popView());
  EXPECT_EQ(manager->count(), 2u);
  advance(0.34);
  EXPECT_TRUE(manager->isTransitioning());
  advance(0.02);
  EXPECT_FALSE(manager->isTransitioning());
  EXPECT_EQ(second->frame(), gfx::Rect(0, 0, 375, 623));
  EXPECT_EQ(root->frame(), gfx::Rect(-375, 0, 375, 623));
  EXPECT_EQ(root->superview(), manager.get());  // out of sight, still there
  // The pop slides the head back out to the right over the push's duration.
  ASSERT_TRUE(manager->popView());
  EXPECT_EQ(second->frame(), gfx::Rect(375, 0, 375, 623));
  EXPECT_EQ(root->frame(), gfx::Rect(0, 0, 375, 623));
  advance(0.34);
  EXPECT_EQ(manager->count(), 2u);
  advance(0.02);
  EXPECT_EQ(manager->count(), 1u);
  EXPECT_EQ(second->superview(), nullptr);
  EXPECT_EQ(manager->headView(), root.get());
}

TEST_F(UIViewStackManagerTest, ImmediateDirectionsAndOddDurations) {
  auto root = page(), second = page(), third = page();
  manager->pushView(root, 0, 0);
  // From the right at once: no transition to wait for, and its pop slides.
  ASSERT_TRUE(manager->pushView(second, 5, 0.35f));
  EXPECT_FALSE(manager->isTransitioning());
  EXPECT_EQ(second->frame(), gfx::Rect(0, 0, 375, 623));
  // A negative duration slides in no time; direction 9 comes from the left.
  ASSERT_TRUE(manager->pushView(third, 9, -2));
  advance(0.001);
  EXPECT_FALSE(manager->isTransitioning());
  EXPECT_EQ(second->frame(), gfx::Rect(375, 0, 375, 623));
  ASSERT_TRUE(manager->popView());
  advance(0.001);
  EXPECT_EQ(manager->headView(), second.get());
  EXPECT_EQ(third->superview(), nullptr);
  ASSERT_TRUE(manager->popView());
  advance(0.36);
  ASSERT_TRUE(manager->popView());  // the root page's pop is at once
  EXPECT_EQ(manager->count(), 0u);
  EXPECT_FALSE(manager->popView());
  EXPECT_EQ(manager->headView(), nullptr);
}

}  // namespace
}  // namespace settingstest
