// A button of a navigation item: here always a view of the caller's own (a custom button).
#pragma once

#include <memory>

#include "Platform/UI/View.h"

namespace ui {

class BarButtonItem {
 public:
  explicit BarButtonItem(std::shared_ptr<View> customView) : mCustomView(std::move(customView)) {}
  const std::shared_ptr<View>& customView() const { return mCustomView; }

 private:
  std::shared_ptr<View> mCustomView;
};

}  // namespace ui
