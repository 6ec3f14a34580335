// The stopwatch's settings page: whether a new stopwatch screen brings back the saved session.
#include "TimeTools/StopWatchSettingsView.h"

#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "Common/UICustomSwitch.h"
#include "Common/UITableViewCellCustom.h"

// Builds a table of one section and one row whose switch shows and changes a single global
// setting. The row count is set before the subviews are made, and the table then asks this object
// for its header and cell. A flip of the switch goes straight into the global settings, which a
// stopwatch screen reads when it is set up, so one already open is not affected.
void StopWatchSettingsView::initWithFrame(const gfx::Rect& frame) {
  UIView_Settings::initWithFrame(frame);
  sectionRows[0] = 1;
  observeCloseUnitPicker();
  initSubviews();
}

void StopWatchSettingsView::initSubviews() {
  UIView_Settings::initSubviews();
  mSettingsTable->setDelegate(weakAs<ui::TableViewDelegate>());
  mSettingsTable->setDataSource(weakAs<ui::TableViewDataSource>());
}

void StopWatchSettingsView::refreshData() { UIView_Settings::refreshData(); }

std::shared_ptr<ui::View> StopWatchSettingsView::tableViewViewForHeaderInSection(ui::TableView&, int section) {
  return section == 0 ? makeSectionHeader("Keep Running When App Closed") : nullptr;
}

std::shared_ptr<ui::TableViewCell> StopWatchSettingsView::tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                                         const ui::IndexPath& indexPath) {
  if (indexPath.section != 0 || indexPath.row != 0) return nullptr;
  std::shared_ptr<UITableViewCellCustom> cell = dequeueCell(tableView, indexPath);
  // The switch and its target are made once per cell; a reused cell already has both, and adding
  // them again would stack them.
  if (!cell) {
    cell = makeCell(indexPath, false);
    cell->textLabel().setText("Enable");
    const float height = getRowHeightWithIndexPath(indexPath) - 4;
    auto toggle = ui::make<UICustomSwitch>(gfx::Rect(0, 2, 40, height));
    toggle->addTarget(this, &StopWatchSettingsView::switchRetain, ui::ControlEvent::ValueChanged);
    cell->setAccessoryView(toggle);
    mRetainSwitch = toggle;
  }
  // Runs for new and reused cells alike, so the switch shows the stored setting each time the row
  // is asked for.
  if (auto* toggle = dynamic_cast<UICustomSwitch*>(cell->accessoryView())) {
    toggle->setOn(gGlobalInfo[kSettingStopWatchRetainEnable].boolValue(), false);
  }
  return cell;
}

void StopWatchSettingsView::switchRetain(ui::Control& sender) {
  auto* toggle = dynamic_cast<UICustomSwitch*>(&sender);
  if (!toggle) return;
  gGlobalInfo.set(kSettingStopWatchRetainEnable, core::Value(toggle->isOn()));
}
