// What a navigation bar shows for one level: a title (or a title view) and the left and right
// bar buttons.
#pragma once

#include <memory>
#include <string>

#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/View.h"

namespace ui {

class NavigationItem {
 public:
  explicit NavigationItem(std::string title = {}) : mTitle(std::move(title)) {}

  const std::string& title() const { return mTitle; }
  void setTitle(std::string title) { mTitle = std::move(title); }
  // Shown in place of the title when set.
  const std::shared_ptr<View>& titleView() const { return mTitleView; }
  void setTitleView(std::shared_ptr<View> view) { mTitleView = std::move(view); }
  const std::shared_ptr<BarButtonItem>& leftBarButtonItem() const { return mLeft; }
  void setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item) { mLeft = std::move(item); }
  const std::shared_ptr<BarButtonItem>& rightBarButtonItem() const { return mRight; }
  void setRightBarButtonItem(std::shared_ptr<BarButtonItem> item) { mRight = std::move(item); }

 private:
  std::string mTitle;
  std::shared_ptr<View> mTitleView;
  std::shared_ptr<BarButtonItem> mLeft;
  std::shared_ptr<BarButtonItem> mRight;
};

}  // namespace ui
