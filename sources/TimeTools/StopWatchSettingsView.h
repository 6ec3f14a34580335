// The stopwatch's settings page: whether a new stopwatch screen brings back the saved session.
#pragma once

#include <memory>

#include "Common/UIView_Settings.h"

class UICustomSwitch;

namespace ui {
class Control;
}

class StopWatchSettingsView : public UIView_Settings {
 public:
  void initWithFrame(const gfx::Rect& frame) override;
  void initSubviews() override;
  void refreshData() override;

  int numberOfSectionsInTableView(ui::TableView& tableView) override { return 1; }
  std::shared_ptr<ui::View> tableViewViewForHeaderInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                    const ui::IndexPath& indexPath) override;
  void switchRetain(ui::Control& sender);

  std::shared_ptr<UICustomSwitch> retainSwitch() const { return mRetainSwitch.lock(); }

 private:
  // Held by its cell as the accessory view.
  std::weak_ptr<UICustomSwitch> mRetainSwitch;
};
