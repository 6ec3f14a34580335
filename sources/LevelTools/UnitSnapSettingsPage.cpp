// The settings page of a measuring tool with two shown units and snapping: "Unit Display" with the
// primary and the secondary unit, "Snapping" with the switch, the unit to snap and its step. The
// tool describes its keys, picker types, names and step texts; the page does the rest.
#include "LevelTools/UnitSnapSettingsPage.h"

#include "App/EventNames.h"
#include "App/GlobalInfo.h"
#include "Common/UICustomSwitch.h"
#include "Platform/UI/Label.h"

namespace {

// Fills a two-section settings table from stored values and from the unit description in mRows.
// Row counts live in sectionRows, which the cell code checks and setSnappingRows changes as
// snapping goes on or off. Cells are built by makeRow when none can be reused, then refreshed from
// gGlobalInfo on each request, so the stored settings decide what is shown. A tap on a unit or
// step row only posts a request for a picker, while the switch writes its setting directly and
// reloads the table. mRows is a reference, so the description must outlive the page.
const char* const kRowTexts[2][3] = {{"Primary Unit", "Secondary Unit", ""}, {"Enable", "Unit to Snap", "Sensitivity"}};

}  // namespace

void UnitSnapSettingsPage::initWithFrame(const gfx::Rect& frame) {
  UIView_Settings::initWithFrame(frame);
  sectionRows[kSectionUnits] = 2;
  // The row count comes from the stored switch state, so a page opened with snapping off starts
  // with the switch row alone.
  setSnappingRows(gGlobalInfo[mRows.snapEnableKey].boolValue());
  observeCloseUnitPicker();
  initSubviews();
}

void UnitSnapSettingsPage::initSubviews() {
  UIView_Settings::initSubviews();
  // The base call has to come first, because mSettingsTable is used here without a check.
  mSettingsTable->setDelegate(weakAs<ui::TableViewDelegate>());
  mSettingsTable->setDataSource(weakAs<ui::TableViewDataSource>());
}

void UnitSnapSettingsPage::refreshData() { UIView_Settings::refreshData(); }

// With snapping off only row 0, the switch, remains; the unit and step rows come back with it. The
// table shows the change only after a reload.
void UnitSnapSettingsPage::setSnappingRows(bool on) { sectionRows[kSectionSnapping] = on ? 3 : 1; }

std::shared_ptr<ui::View> UnitSnapSettingsPage::tableViewViewForHeaderInSection(ui::TableView&, int section) {
  if (section == kSectionUnits) return makeSectionHeader(mRows.unitSectionTitle);
  if (section == kSectionSnapping) return makeSectionHeader("Snapping");
  return nullptr;
}

std::string UnitSnapSettingsPage::detailText(const ui::IndexPath& p) const {
  if (p.section == kSectionUnits) {
    return mRows.unitName(gGlobalInfo[p.row == 0 ? mRows.primaryUnitKey : mRows.secondaryUnitKey].integerValue());
  }
  // Only snapping rows 1 and 2 get here, as the caller handles the switch row itself. The step is
  // stored under a key chosen by the unit, so changing the unit to snap can also change the step
  // displayed.
  const std::int64_t unit = gGlobalInfo[mRows.unitToSnapKey].integerValue();
  if (p.row == 1) return mRows.unitName(unit);
  return mRows.stepText(unit, gGlobalInfo[mRows.stepRowKey(unit)].integerValue());
}

std::shared_ptr<UITableViewCellCustom> UnitSnapSettingsPage::makeRow(ui::TableView& tableView,
                                                                     const ui::IndexPath& p) {
  const bool isSwitch = p.section == kSectionSnapping && p.row == 0;
  auto cell = isSwitch ? makeCell(p, false) : makeOpeningCell(p);
  cell->textLabel().setText(kRowTexts[p.section][p.row]);
  if (isSwitch) {
    const float rowHeight = getRowHeightWithIndexPath(p);
    // The switch leaves 2 above and 2 below: a row height of 44 gives a switch 40 high.
    auto toggle = ui::make<UICustomSwitch>(gfx::Rect(0, 2, 40, rowHeight - 4));
    // The target is added while the cell is built, so reusing the cell does not register it a
    // second time.
    toggle->addTarget(this, &UnitSnapSettingsPage::toogleSnap, ui::ControlEvent::ValueChanged);
    cell->setAccessoryView(toggle);
    mSnapToogle = toggle;
  }
  (void)tableView;
  return cell;
}

std::shared_ptr<ui::TableViewCell> UnitSnapSettingsPage::tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                                        const ui::IndexPath& p) {
  // The row limit follows the snapping state: with snapping off, rows 1 and 2 of that section are
  // refused because its count is 1.
  if (p.section < 0 || p.section > 1 || p.row < 0 || p.row >= sectionRows[static_cast<std::size_t>(p.section)]) {
    return nullptr;
  }
  std::shared_ptr<UITableViewCellCustom> cell = dequeueCell(tableView, p);
  if (!cell) cell = makeRow(tableView, p);
  // Reused cells may still show old values, so the switch state or detail text is set again for
  // new and reused cells alike.
  if (p.section == kSectionSnapping && p.row == 0) {
    if (auto* toggle = dynamic_cast<UICustomSwitch*>(cell->accessoryView())) {
      toggle->setOn(gGlobalInfo[mRows.snapEnableKey].boolValue());
    }
  } else if (ui::Label* detail = cell->detailTextLabel()) {
    detail->setText(detailText(p));
  }
  return cell;
}

void UnitSnapSettingsPage::openPicker(std::int32_t type, const char* title) {
  core::Value object = core::Value::emptyDictionary();
  object.set("pickerType", core::Value(type));
  object.set("title", core::Value(title));
  core::NotificationCenter::defaultCenter().post(kNotifyOpenUnitPicker, object);
}

void UnitSnapSettingsPage::tableViewDidSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& p) {
  playClickIfSelectable(tableView.cellForRowAtIndexPath(p));
  if (p.section == kSectionUnits) {
    tableView.deselectRowAtIndexPath(p, true);
    if (p.row == 0) openPicker(mRows.primaryPicker, "Primary Unit");
    if (p.row == 1) openPicker(mRows.secondaryPicker, "Secondary Unit");
  } else if (p.section == kSectionSnapping) {
    tableView.deselectRowAtIndexPath(p, true);
    if (p.row == 1) openPicker(mRows.unitToSnapPicker, "Snap Unit");
    // The picker type depends on the stored unit to snap and is looked up at the moment of the
    // tap.
    if (p.row == 2) openPicker(mRows.stepPicker(gGlobalInfo[mRows.unitToSnapKey].integerValue()), "Snap Sensitivity");
  }
}

void UnitSnapSettingsPage::toogleSnap(ui::Control& sender) {
  auto* toggle = dynamic_cast<UICustomSwitch*>(&sender);
  if (!toggle) return;
  // The setting is stored before the reload because the cell code reads it back to set the switch;
  // the row count must also be current by then, or the wrong rows would be accepted.
  gGlobalInfo.set(mRows.snapEnableKey, core::Value(toggle->isOn()));
  setSnappingRows(toggle->isOn());
  mSettingsTable->reloadData();
}
