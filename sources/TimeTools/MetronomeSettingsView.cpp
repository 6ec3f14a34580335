// The metronome's settings page.
#include "TimeTools/MetronomeSettingsView.h"

#include <cctype>

#include "App/EventNames.h"
#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "Platform/UI/Label.h"

namespace {

// Fills a two-section settings table from the global dictionary and reacts to its rows. The switch
// writes the flash setting, changes the section's row count, refreshes the table and posts a
// notification; the other rows post a request for the option picker. A choice made there comes
// back as a notification that refreshes the table, so each row rereads its stored value when it is
// displayed. The row counts in sectionRows have to be current before any refresh.
struct SoundRow {
  const char* title;
  const char* key;
};
// The order is fixed by the row index, which also gives the picker type: row 2 is the subdivision
// sound and opens type 26 + 2 = 28.
const SoundRow kSoundRows[] = {
    {"First Beat", kSettingMetronomeSoundFirstBeat},
    {"Main Beat", kSettingMetronomeSoundMainBeat},
    {"Subdivision", kSettingMetronomeSoundSubBeat},
};

}  // namespace

std::string MetronomeSettingsView::soundDisplayName(const std::string& file) {
  std::string name = file;
  const std::size_t dot = name.rfind('.');
  // Only the last extension goes, so "wood.block.wav" keeps "wood.block"; a name whose sole dot
  // comes first is left whole.
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  bool wordStart = true;
  for (char& c : name) {
    // The character functions are undefined for negative values, which a plain char can hold for
    // non-ASCII bytes.
    const auto u = static_cast<unsigned char>(c);
    if (std::isspace(u)) {
      wordStart = true;
      continue;
    }
    // Only white space begins a new word, and the rest is lowered: "low-tom HI" becomes "Low-tom
    // Hi".
    c = static_cast<char>(wordStart ? std::toupper(u) : std::tolower(u));
    wordStart = false;
  }
  return name;
}

void MetronomeSettingsView::initWithFrame(const gfx::Rect& frame) {
  UIView_Settings::initWithFrame(frame);
  sectionRows[kSectionFlash] = 2;
  sectionRows[kSectionSound] = 3;
  // Replaces the count of 2 set above when flashing is off, so the "Flash on" row starts out
  // absent.
  setFlashRowCount(gGlobalInfo[kSettingMetronomeFlashEnable].boolValue());
  observeCloseUnitPicker();
  mSoundChosen = core::NotificationCenter::defaultCenter().addObserver(kUpdateAxisSetting,
                                                                       [this](const core::Notification&) { refreshData(); });
  initSubviews();
}

void MetronomeSettingsView::initSubviews() {
  UIView_Settings::initSubviews();
  mSettingsTable->setDelegate(weakAs<ui::TableViewDelegate>());
  mSettingsTable->setDataSource(weakAs<ui::TableViewDataSource>());
}

void MetronomeSettingsView::setFlashRowCount(bool enabled) { sectionRows[kSectionFlash] = enabled ? 2 : 1; }

std::shared_ptr<ui::View> MetronomeSettingsView::tableViewViewForHeaderInSection(ui::TableView&, int section) {
  if (section == kSectionFlash) return makeSectionHeader("Flashing");
  if (section == kSectionSound) return makeSectionHeader("Metronome Sound");
  return nullptr;
}

std::shared_ptr<ui::TableViewCell> MetronomeSettingsView::tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                                         const ui::IndexPath& p) {
  std::shared_ptr<UITableViewCellCustom> cell = dequeueCell(tableView, p);
  if (p.section == kSectionFlash && p.row == 0) {
    // The title, switch and target are set up once per cell; a dequeued cell already has them, and
    // adding the target again is avoided.
    if (!cell) {
      cell = makeCell(p, false);
      cell->textLabel().setText("Enable");
      auto toggle = ui::make<UICustomSwitch>(gfx::Rect{0, 2, 0, 0});
      toggle->addTarget(this, &MetronomeSettingsView::toogleFlash, ui::ControlEvent::ValueChanged);
      cell->setAccessoryView(toggle);
      mFlashToogle = toggle.get();
    }
    // The row's background follows the row count on every display: single while it is alone.
    cell->setPosition(settingsCellPosition(sectionRows[kSectionFlash], 0), false);
    // The switch is taken from the cell itself, since a reused cell skips the branch above, and is
    // set without animation on each display.
    if (auto* toggle = dynamic_cast<UICustomSwitch*>(cell->accessoryView())) {
      toggle->setOn(gGlobalInfo[kSettingMetronomeFlashEnable].boolValue(), false);
    }
    return cell;
  }
  if (p.section == kSectionFlash && p.row == 1) {
    if (!cell) {
      cell = makeOpeningCell(p);
      cell->textLabel().setText("Flash on");
    }
    if (ui::Label* detail = cell->detailTextLabel()) detail->setText(gGlobalInfo[kSettingMetronomeFlashType].stringValue());
    cell->setNeedsLayout();
    return cell;
  }
  if (p.section == kSectionSound && p.row >= 0 && p.row < 3) {
    const SoundRow& row = kSoundRows[p.row];
    if (!cell) {
      cell = makeOpeningCell(p);
      cell->textLabel().setText(row.title);
    }
    if (ui::Label* detail = cell->detailTextLabel()) detail->setText(soundDisplayName(gGlobalInfo[row.key].stringValue()));
    cell->setNeedsLayout();
    return cell;
  }
  return nullptr;
}

void MetronomeSettingsView::openPicker(std::int32_t type, const char* title) {
  core::Dictionary d;
  d["pickerType"] = core::Value(type);
  d["title"] = core::Value(title);
  core::NotificationCenter::defaultCenter().post(kNotifyOpenUnitPicker, core::Value(std::move(d)));
}

void MetronomeSettingsView::tableViewDidSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& p) {
  playClickIfSelectable(tableView.cellForRowAtIndexPath(p));
  if (p.section == kSectionSound && p.row >= 0 && p.row < 3) {
    tableView.deselectRowAtIndexPath(p, true);
    // The row's own title becomes the picker's heading, so both stay the same.
    openPicker(kFirstSoundPickerType + p.row, kSoundRows[p.row].title);
  } else if (p.section == kSectionFlash && p.row == 1) {
    tableView.deselectRowAtIndexPath(p, true);
    openPicker(kFlashTypePickerType, "Flash Type");
  }
}

void MetronomeSettingsView::toogleFlash(ui::Control& sender) {
  auto* toggle = dynamic_cast<UICustomSwitch*>(&sender);
  const bool on = toggle && toggle->isOn();
  // The setting and the row count change before the refresh, which would otherwise lay the section
  // out with its old number of rows.
  gGlobalInfo.set(kSettingMetronomeFlashEnable, on);
  setFlashRowCount(on);
  refreshData();
  // The metronome's screen answers this by creating or removing its flash overlay, so the new
  // setting must already be stored.
  core::NotificationCenter::defaultCenter().post(kNotifyUpdateFlashState);
}
