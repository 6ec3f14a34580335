// The navigation bar's item stack: the top item's views are shown, pushes and pops cross-fade to
// the new top item, and a quick push and pop keeps the views that are on top again.
#include <memory>

#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/Window.h"
#include "UiTestSupport.h"

namespace {

class NavigationBarTest : public uitest::UiTest {
 protected:
  NavigationBarTest() {
    bar = ui::make<ui::NavigationBar>(gfx::Rect(0, 0, 320, 44));
    window = ui::make<ui::Window>(gfx::Rect(0, 0, 320, 480));
    window->addSubview(bar);
  }
  std::shared_ptr<ui::NavigationItem> item(float leftWidth, float rightWidth, float titleWidth) {
    auto i = std::make_shared<ui::NavigationItem>();
    if (leftWidth > 0) i->setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(ui::make<ui::View>(gfx::Rect(0, 0, leftWidth, 30))));
    if (rightWidth > 0) i->setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(ui::make<ui::View>(gfx::Rect(0, 0, rightWidth, 30))));
    i->setTitleView(ui::make<ui::View>(gfx::Rect(0, 0, titleWidth, 20)));
    return i;
  }
  bool shown(const std::shared_ptr<ui::NavigationItem>& i) {
    return i->titleView()->superview() == bar.get();
  }
  std::shared_ptr<ui::NavigationBar> bar;
  std::shared_ptr<ui::Window> window;
};

TEST_F(NavigationBarTest, TheTopItemsViewsAreLaidOutAcrossTheBar) {
  auto root = item(0, 54, 90);
  bar->pushNavigationItem(root, false);
  bar->layoutIfNeeded();
  EXPECT_EQ(bar->topItem(), root.get());
  EXPECT_EQ(bar->backItem(), nullptr);
  EXPECT_EQ(root->rightBarButtonItem()->customView()->frame(), gfx::Rect(320 - 5 - 54, 7, 54, 30));
  EXPECT_EQ(root->titleView()->frame(), gfx::Rect(115, 12, 90, 20));
  // A wide left button pushes the title aside rather than under it.
  auto next = item(150, 54, 90);
  bar->pushNavigationItem(next, false);
  bar->layoutIfNeeded();
  EXPECT_EQ(next->leftBarButtonItem()->customView()->frame().origin.x, 5);
  EXPECT_GE(next->titleView()->frame().origin.x, 5 + 150 + 5);
  EXPECT_FALSE(shown(root));
}

TEST_F(NavigationBarTest, PushAndPopCrossFadeAndKeepTheStack) {
  auto root = item(0, 54, 90), page = item(60, 54, 80);
  bar->pushNavigationItem(root, false);
  EXPECT_EQ(bar->popNavigationItem(true), nullptr);  // the last item stays
  bar->pushNavigationItem(page, true);
  EXPECT_EQ(bar->items().size(), 2u);
  EXPECT_EQ(bar->backItem(), root.get());
  // Both items' views are there while they fade; then only the top item's.
  EXPECT_TRUE(shown(root));
  EXPECT_TRUE(shown(page));
  advance(ui::NavigationBar::kTransitionDuration + 0.01);
  EXPECT_FALSE(shown(root));
  EXPECT_TRUE(shown(page));
  EXPECT_EQ(page->titleView()->alpha(), 1);
  EXPECT_EQ(bar->popNavigationItem(true), page);
  advance(ui::NavigationBar::kTransitionDuration + 0.01);
  EXPECT_TRUE(shown(root));
  EXPECT_FALSE(shown(page));
  EXPECT_EQ(bar->items().size(), 1u);
}

TEST_F(NavigationBarTest, AQuickPopAfterAPushKeepsTheRootsViews) {
  auto root = item(0, 54, 90), page = item(60, 54, 80);
  bar->pushNavigationItem(root, false);
  bar->pushNavigationItem(page, true);
  advance(0.1);
  bar->popNavigationItem(true);
  advance(1);
  EXPECT_TRUE(shown(root));
  EXPECT_EQ(root->titleView()->alpha(), 1);
  EXPECT_FALSE(shown(page));
  // Pushing the same item twice does nothing the second time.
  bar->pushNavigationItem(root, false);
  EXPECT_EQ(bar->items().size(), 1u);
}

}  // namespace
