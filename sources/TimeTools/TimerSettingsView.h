// The timers' settings page: whether running timers go on while the program is closed, and one
// row per timer that opens that timer's own page.
#pragma once

#include <memory>

#include "Common/UIView_Settings.h"

class UICustomSwitch;

namespace ui {
class Control;
}

class TimerSettingsView : public UIView_Settings {
 public:
  void initWithFrame(const gfx::Rect& frame) override;
  void initSubviews() override;

  int numberOfSectionsInTableView(ui::TableView& tableView) override { return 2; }
  std::shared_ptr<ui::View> tableViewViewForHeaderInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                    const ui::IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void onRetainSwitch(ui::Control& sender);

  std::shared_ptr<UICustomSwitch> retainSwitch() const { return mRetainSwitch.lock(); }

 private:
  // Held by its cell as the accessory view.
  std::weak_ptr<UICustomSwitch> mRetainSwitch;
  core::Subscription mChoiceObserver;
};
