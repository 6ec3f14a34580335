// The seismometer's settings page.
#include "SensorMeters/SeismometerSettingsView.h"

#include <cmath>
#include <filesystem>

#include "App/EventNames.h"
#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "Common/Extensions/StringExtensions.h"
#include "Common/UICustomSlider.h"
#include "Common/UICustomSwitch.h"
#include "Platform/UI/Label.h"
#include "SensorMeters/SeismometerSettings.h"

namespace {

// Fills the seismometer's settings table with picker rows, a frequency slider and a timeline
// switch. A cell is built when none can be reused, and its value is read from gGlobalInfo each
// time the table asks for the row. The slider and the switch store their own settings, while a tap
// on a picker row only posts a request to open the picker. A kUpdateAxisSetting notification
// refreshes the page.
const char* const kSectionTitles[] = {"Graph", "Update Frequency", "Alert", "Timeline"};
const char* const kLevelNames[] = {"High", "Medium", "Low"};

}  // namespace

// Only the last extension is dropped, so "siren.wav" goes to capitalisedWords as "siren".
std::string SeismometerSettingsView::soundName(const std::string& file) {
  return capitalisedWords(std::filesystem::path(file).replace_extension().string());
}

void SeismometerSettingsView::initWithFrame(const gfx::Rect& frame) {
  UIView_Settings::initWithFrame(frame);
  // These counts have to match the rows built in tableViewCellForRowAtIndexPath, which answers
  // nullptr for any other row.
  sectionRows[kSectionGraph] = 1;
  sectionRows[kSectionFrequency] = 1;
  sectionRows[kSectionAlert] = 2;
  sectionRows[kSectionTimeline] = 1;
  observeCloseUnitPicker();
  mAxisSettingObserver = core::NotificationCenter::defaultCenter().addObserver(
      kUpdateAxisSetting, [this](const core::Notification&) { refreshData(); });
  initSubviews();
}

void SeismometerSettingsView::initSubviews() {
  UIView_Settings::initSubviews();
  mSettingsTable->setDelegate(weakAs<ui::TableViewDelegate>());
  mSettingsTable->setDataSource(weakAs<ui::TableViewDataSource>());
}

void SeismometerSettingsView::refreshData() { UIView_Settings::refreshData(); }

std::shared_ptr<ui::View> SeismometerSettingsView::tableViewViewForHeaderInSection(ui::TableView&, int section) {
  // Guards the index into kSectionTitles, so the bound of 3 has to change whenever a title is
  // added or removed.
  if (section < 0 || section > 3) return nullptr;
  return makeSectionHeader(kSectionTitles[section]);
}

std::shared_ptr<UITableViewCellCustom> SeismometerSettingsView::makePickerRow(const ui::IndexPath& indexPath,
                                                                              const char* title) {
  auto cell = makeOpeningCell(indexPath);
  cell->textLabel().setText(title);
  return cell;
}

std::shared_ptr<ui::TableViewCell> SeismometerSettingsView::tableViewCellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& p) {
  // A reused cell already has its title and control. The branches below therefore build only when
  // this is null, but set the current value in both cases.
  std::shared_ptr<UITableViewCellCustom> cell = dequeueCell(tableView, p);
  auto detail = [&cell](const std::string& text) {
    if (ui::Label* d = cell->detailTextLabel()) d->setText(text);
  };
  switch (p.section) {
    case kSectionGraph:
      if (p.row != 0) return nullptr;
      if (!cell) cell = makePickerRow(p, "Scale");
      // Any stored value but 1 reads as linear, the same rule that SeismometerSettings::threshold
      // follows.
      detail(gGlobalInfo[kSettingSeismometerScaleType].integerValue() == 1 ? "Logarithmic" : "Linear");
      return cell;
    case kSectionFrequency:
      if (p.row != 0) return nullptr;
      if (!cell) {
        cell = makeCell(p, false);
        // A row 44.5 points high is cut to 44, and the slider takes 40 of them from y = 2, leaving
        // 2 free above and below.
        const float rowHeight = std::trunc(getRowHeightWithIndexPath(p));
        auto slider = ui::allocate<UICustomSlider>();
        slider->initWithFrame(gfx::Rect(0, 2, tableView.bounds().size.width, rowHeight - 4), false);
        // The same limits that SeismometerSettings::frequency clamps to, so the value set below
        // always lies within the slider's range.
        slider->setMinimumValue(SeismometerSettings::kMinFrequency);
        slider->setMaximumValue(SeismometerSettings::kMaxFrequency);
        slider->addTarget(this, &SeismometerSettingsView::onFrequencyChanged, ui::ControlEvent::ValueChanged);
        cell->addSubview(slider);
        // A weak reference, hence the lock before each use; if the slider is gone, setting its
        // value is skipped.
        mFrequencyCtrl = slider;
      }
      if (auto slider = mFrequencyCtrl.lock()) {
        slider->setValue(SeismometerSettings::frequency(gGlobalInfo[kSettingSeismometerFrequency]));
      }
      return cell;
    case kSectionAlert:
      if (p.row == 0) {
        if (!cell) cell = makePickerRow(p, "Sensitivity");
        const std::int64_t level = gGlobalInfo[kSettingSeismometerAlarmLevel].integerValue();
        // A stored level outside the list names nothing rather than reading past it.
        detail(level >= 0 && level <= 2 ? kLevelNames[level] : "");
        return cell;
      }
      if (p.row == 1) {
        if (!cell) cell = makePickerRow(p, "Sound");
        detail(soundName(gGlobalInfo[kSettingSeismometerAlarmSound].stringValue()));
        return cell;
      }
      return nullptr;
    case kSectionTimeline:
      if (p.row != 0) return nullptr;
      if (!cell) {
        cell = makeCell(p, false);
        cell->textLabel().setText("Show");
        // The max keeps the height from going negative in a row less than 4 points high.
        auto toggle = ui::make<UICustomSwitch>(gfx::Rect{0, 2, 40, std::max(0.0f, tableView.rowHeight() - 4)});
        toggle->addTarget(this, &SeismometerSettingsView::toogleTimeline, ui::ControlEvent::ValueChanged);
        cell->setAccessoryView(toggle);
        mTimelineToogle = toggle;
      }
      if (auto toggle = mTimelineToogle.lock()) toggle->setOn(gGlobalInfo[kSettingSeismometerTimelineEnable].boolValue());
      return cell;
    default:
      return nullptr;
  }
}

void SeismometerSettingsView::openPicker(std::int32_t type, const char* title) {
  core::Value object = core::Value::emptyDictionary();
  // Type and title travel in the notification's dictionary, so this page needs no reference to the
  // picker.
  object.set("pickerType", core::Value(type));
  object.set("title", core::Value(title));
  core::NotificationCenter::defaultCenter().post(kNotifyOpenUnitPicker, object);
}

void SeismometerSettingsView::tableViewDidSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& p) {
  playClickIfSelectable(tableView.cellForRowAtIndexPath(p));
  struct Picker {
    int section, row;
    std::int32_t type;
    const char* title;
  };
  // Has to stay in step with the rows made by makePickerRow. The frequency and timeline rows match
  // no entry, so selecting them opens nothing.
  static constexpr Picker kPickers[] = {
      {kSectionGraph, 0, 20, "Graph Scale"}, {kSectionAlert, 0, 21, "Alarm Level"}, {kSectionAlert, 1, 22, "Alarm Sound"}};
  for (const Picker& k : kPickers) {
    if (k.section == p.section && k.row == p.row) {
      tableView.deselectRowAtIndexPath(p, true);
      openPicker(k.type, k.title);
      return;
    }
  }
}

void SeismometerSettingsView::onFrequencyChanged(ui::Control& control) {
  auto* slider = dynamic_cast<ui::Slider*>(&control);
  if (!slider) return;
  // Stored before the notification goes out, so that an observer reading the setting finds the new
  // frequency.
  gGlobalInfo.set(kSettingSeismometerFrequency, core::Value(static_cast<float>(slider->value())));
  core::NotificationCenter::defaultCenter().post(kNotifyUpdateSettingsChanged);
}

void SeismometerSettingsView::toogleTimeline(ui::Control& control) {
  // A control of another type is ignored and the stored setting stays as it was.
  auto* toggle = dynamic_cast<UICustomSwitch*>(&control);
  if (!toggle) return;
  gGlobalInfo.set(kSettingSeismometerTimelineEnable, core::Value(toggle->isOn()));
}
