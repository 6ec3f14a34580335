// The compass's settings page: one row, whether the compass follows true or magnetic north, which
// opens the option picker. It follows a type the compass forces while the page is open.
#pragma once

#include <cstdint>
#include <memory>

#include "Common/UIView_Settings.h"
#include "Platform/Core/NotificationCenter.h"

class CompassSettingsView : public UIView_Settings {
 public:
  static constexpr std::int32_t kHeadingTypePickerType = 31;

  void initWithFrame(const gfx::Rect& frame) override;
  void initSubviews() override;
  void refreshData() override;

  int numberOfSectionsInTableView(ui::TableView& tableView) override { return 1; }
  std::shared_ptr<ui::View> tableViewViewForHeaderInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                    const ui::IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 private:
  core::Subscription mHeadingTypeObserver;
};
