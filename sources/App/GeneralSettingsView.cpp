// The general settings page.
#include "App/GeneralSettingsView.h"

#include "App/EventNames.h"
#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "Platform/UI/Application.h"

namespace {

// Serves a settings table of four sections with one row each: three switches described by a table
// of rows, and one row that asks for the option picker. Showing a row reads its value from
// gGlobalInfo, and a switch's action writes its state back under the same key, so the view keeps
// no copy of the settings. The picker row stores nothing itself; it only posts a notification with
// the picker's type and title.
struct SwitchRow {
  const char* header;
  const char* text;
  const char* key;
  void (GeneralSettingsView::*action)(ui::Control&);
};

const SwitchRow kSwitchRows[3] = {
    {"Sound FX", "Enable", kGeneralSoundEnable, &GeneralSettingsView::toogleSound},
    {"Help", "Show Tooltip", kGeneralShowHelp, &GeneralSettingsView::toogleHelp},
    {"Auto-lock Screen", "Disable", kGeneralAutoLockScreenDisable, &GeneralSettingsView::toogleAutoLockScreen},
};
constexpr int kOrientationSection = 3;

// A sender that is not a custom switch counts as off.
bool switchState(ui::Control& sender) {
  auto* s = dynamic_cast<UICustomSwitch*>(&sender);
  return s && s->isOn();
}

}  // namespace

void GeneralSettingsView::initWithFrame(const gfx::Rect& frame) {
  UIView_Settings::initWithFrame(frame);
  // The row counts are in place before the table gets its data source below.
  sectionRows[0] = sectionRows[1] = sectionRows[2] = sectionRows[3] = 1;
  observeCloseUnitPicker();
  initSubviews();
  mSettingsTable->setDataSource(weakAs<ui::TableViewDataSource>());
  mSettingsTable->setDelegate(weakAs<ui::TableViewDelegate>());
}

std::string GeneralSettingsView::orientationLabel(std::int64_t value) {
  switch (value) {
    case 0: return "Auto Rotate";
    case 1: return "Always Portrait";
    case 2: return "Always Landscape";
    // An unknown stored value shows an empty detail instead of a wrong label.
    default: return {};
  }
}

std::shared_ptr<ui::View> GeneralSettingsView::tableViewViewForHeaderInSection(ui::TableView&, int section) {
  if (section >= 0 && section < 3) return makeSectionHeader(kSwitchRows[section].header);
  return makeSectionHeader(section == kOrientationSection ? "Tool Navigation Wheel" : "");
}

std::shared_ptr<ui::TableViewCell> GeneralSettingsView::tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                                       const ui::IndexPath& p) {
  auto cell = dequeueCell(tableView, p);
  if (p.section >= 0 && p.section < 3) {
    const SwitchRow& row = kSwitchRows[p.section];
    // Only a new cell gets a switch and a target; a reused one already has both, and adding them
    // again would repeat the work.
    if (!cell) {
      cell = makeCell(p, false);
      cell->textLabel().setText(row.text);
      auto toggle = ui::make<UICustomSwitch>(gfx::Rect{0, kSwitchY, 0, 0});
      toggle->addTarget(this, row.action, ui::ControlEvent::ValueChanged);
      cell->setAccessoryView(toggle);
      // A reference to the member pointer, so the assignment below stores into the view. The
      // pointer doesn't own the switch and is good only while the cell holds it.
      UICustomSwitch*& field = p.section == 0 ? mSoundToogle : p.section == 1 ? mHelpToogle : mAutoLockScreenToogle;
      field = toggle.get();
    }
    // Runs for new and reused cells alike, so reloading a row brings its switch in line with the
    // stored setting.
    if (auto* toggle = dynamic_cast<UICustomSwitch*>(cell->accessoryView())) {
      toggle->setOn(gGlobalInfo[row.key].boolValue());
    }
    return cell;
  }
  if (!cell) cell = makeOpeningCell(p);
  cell->textLabel().setText("Orientation");
  if (ui::Label* detail = cell->detailTextLabel()) {
    detail->setText(orientationLabel(gGlobalInfo[kMenuOrientation].integerValue()));
  }
  // The detail text may have changed length on a reused cell.
  cell->setNeedsLayout();
  return cell;
}

void GeneralSettingsView::tableViewDidSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& p) {
  // Comes before the section test, so the switch rows pass through it as well.
  playClickIfSelectable(tableView.cellForRowAtIndexPath(p));
  if (p.section != kOrientationSection) return;
  tableView.deselectRowAtIndexPath(p, true);
  core::Dictionary d;
  d["pickerType"] = core::Value(0);
  d["title"] = core::Value("Orientation");
  core::NotificationCenter::defaultCenter().post(kNotifyOpenUnitPicker, core::Value(std::move(d)));
}

void GeneralSettingsView::toogleSound(ui::Control& sender) {
  gGlobalInfo.set(kGeneralSoundEnable, switchState(sender));
}

void GeneralSettingsView::toogleHelp(ui::Control& sender) {
  const bool on = switchState(sender);
  // Stored before the post, so an observer that reads the setting finds the new value.
  gGlobalInfo.set(kGeneralShowHelp, on);
  core::NotificationCenter::defaultCenter().post(on ? kNotifyShowHelp : kNotifyHideHelp);
}

void GeneralSettingsView::toogleAutoLockScreen(ui::Control& sender) {
  const bool on = switchState(sender);
  gGlobalInfo.set(kGeneralAutoLockScreenDisable, on);
  // On means the screen stays awake. The setting is applied to the running application at once,
  // and is only stored if there is none.
  if (auto* app = ui::Application::shared()) app->setIdleTimerDisabled(on);
}
