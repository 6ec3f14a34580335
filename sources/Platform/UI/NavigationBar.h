// The bar at the top of a screen with a stack of navigation items: the top item's title and bar
// buttons are shown; pushing or popping an item cross-fades to the new top item's views.
#pragma once

#include <memory>
#include <vector>

#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/View.h"

namespace ui {

class NavigationBar : public View {
 public:
  static constexpr double kTransitionDuration = 0.3;
  // Between the bar's ends and its bar buttons.
  static constexpr float kSideMargin = 5;
  // How far a title slides while it fades in or out.
  static constexpr float kTitleSlide = 40;

  void initWithFrame(const gfx::Rect& frame) override;

  void pushNavigationItem(std::shared_ptr<NavigationItem> item, bool animated);
  // The item taken off, or nullptr when the bar holds no more than one item.
  std::shared_ptr<NavigationItem> popNavigationItem(bool animated);
  const std::vector<std::shared_ptr<NavigationItem>>& items() const { return mItems; }
  NavigationItem* topItem() const { return mItems.empty() ? nullptr : mItems.back().get(); }
  NavigationItem* backItem() const { return mItems.size() < 2 ? nullptr : mItems[mItems.size() - 2].get(); }

  // Places the top item's views: bar buttons at the ends, the title in the middle, all centred
  // vertically.
  void layoutSubviews() override;
  void drawRect(gfx::Canvas& canvas, const gfx::Rect& rect) override;

 private:
  struct Shown {
    std::shared_ptr<NavigationItem> item;
    std::shared_ptr<View> left, title, right;
  };
  Shown viewsFor(const std::shared_ptr<NavigationItem>& item) const;
  void show(const std::shared_ptr<NavigationItem>& item, bool animated, bool forward);
  void place(const Shown& shown, float titleOffset);
  bool belongsToCurrent(const View* v) const;

  std::vector<std::shared_ptr<NavigationItem>> mItems;
  Shown mCurrent;
  // Title labels made for items that have a title and no title view.
  mutable std::vector<std::pair<const NavigationItem*, std::shared_ptr<View>>> mTitleLabels;
};

}  // namespace ui
