// The timers' settings page.
#include "TimeTools/TimerSettingsView.h"

#include <algorithm>

#include "App/EventNames.h"
#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "Common/UICustomSwitch.h"
#include "Platform/Core/Format.h"
#include "Platform/UI/Label.h"

// Fills the settings table with one switch row and a row per timer. initWithFrame settles the
// counts in sectionRows before its initSubviews call makes this view the table's delegate and data
// source. Values are read from the global settings whenever a cell is requested, so a cell asked
// for again shows the current name or switch state. Tapping a timer row only posts its index;
// opening the page is left to whoever observes that notification.
void TimerSettingsView::initWithFrame(const gfx::Rect& frame) {
  UIView_Settings::initWithFrame(frame);
  sectionRows[0] = 1;
  sectionRows[1] = std::clamp<std::int32_t>(gTimerCellCount, 0, kMaxTimerCellCount);
  observeCloseUnitPicker();
  mChoiceObserver = core::NotificationCenter::defaultCenter().addObserver(
      kUpdateAxisSetting, [this](const core::Notification&) { refreshData(); });
  initSubviews();
}

void TimerSettingsView::initSubviews() {
  UIView_Settings::initSubviews();
  mSettingsTable->setDelegate(weakAs<ui::TableViewDelegate>());
  mSettingsTable->setDataSource(weakAs<ui::TableViewDataSource>());
}

std::shared_ptr<ui::View> TimerSettingsView::tableViewViewForHeaderInSection(ui::TableView&, int section) {
  if (section == 0) return makeSectionHeader("Keep Running When App Closed");
  if (section == 1) return makeSectionHeader("Configure...");
  return nullptr;
}

std::shared_ptr<ui::TableViewCell> TimerSettingsView::tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                                     const ui::IndexPath& p) {
  std::shared_ptr<UITableViewCellCustom> cell = dequeueCell(tableView, p);
  if (p.section == 0 && p.row == 0) {
    if (!cell) {
      cell = makeCell(p, false);
      cell->textLabel().setText("Enable");
      auto toggle = ui::make<UICustomSwitch>(gfx::Rect(0, 2, 40, getRowHeightWithIndexPath(p) - 4));
      toggle->addTarget(this, &TimerSettingsView::onRetainSwitch, ui::ControlEvent::ValueChanged);
      cell->setAccessoryView(toggle);
      mRetainSwitch = toggle;
    }
    // Outside the creation block, so a reused cell also takes up the stored setting.
    if (auto* toggle = dynamic_cast<UICustomSwitch*>(cell->accessoryView())) {
      toggle->setOn(gGlobalInfo[kSettingTimerRetainEnable].boolValue(), false);
    }
    return cell;
  }
  // The bound is the clamped count, which keeps the index into gTimerCellInfos below
  // kMaxTimerCellCount.
  if (p.section == 1 && p.row >= 0 && p.row < sectionRows[1]) {
    if (!cell) {
      cell = makeOpeningCell(p);
      // Rows count from 0 and titles from 1, so row 0 reads "Timer 1".
      cell->textLabel().setText(core::format("Timer %d", p.row + 1));
    }
    if (ui::Label* detail = cell->detailTextLabel()) {
      detail->setText(gTimerCellInfos[static_cast<std::size_t>(p.row)][kSettingTimerName].stringValue());
    }
    cell->setNeedsLayout();
    return cell;
  }
  return nullptr;
}

void TimerSettingsView::tableViewDidSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& p) {
  playClickIfSelectable(tableView.cellForRowAtIndexPath(p));
  // The switch row stops here: it gets at most the click, never a notification.
  if (p.section != 1 || p.row < 0 || p.row >= sectionRows[1]) return;
  tableView.deselectRowAtIndexPath(p, true);
  // The posted row is zero-based: tapping "Timer 3" sends 2.
  core::NotificationCenter::defaultCenter().post(kNotifyOpenUnitPifscker, core::Value(p.row));
}

void TimerSettingsView::onRetainSwitch(ui::Control& sender) {
  if (auto* toggle = dynamic_cast<UICustomSwitch*>(&sender)) {
    gGlobalInfo.set(kSettingTimerRetainEnable, core::Value(toggle->isOn()));
  }
}
