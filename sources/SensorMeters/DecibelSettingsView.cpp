// The sound-level meter's settings page.
#include "SensorMeters/DecibelSettingsView.h"

#include <cmath>

#include "App/Dimens.h"
#include "App/EventNames.h"
#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "Common/UICustomSlider.h"
#include "Platform/Core/Format.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableViewCell.h"
#include "SensorMeters/DecibelCore.h"

namespace {
// Fills a two-section table with one slider row each and keeps every slider, its value label and
// its stored setting in step. Building a row reads the setting into the slider and writes the
// label from the slider's own value. Moving a slider goes the other way: the handler stores the
// setting, rewrites the label through showValue and then posts the change. The frequency is shown
// in Hz but stored as its reciprocal, the interval between updates.
const char* const kSectionTitles[] = {"Update Frequency", "Calibration"};
}

// The label rounds to whole hertz while the handler stores the exact value: 2.6 reads "3 Hz" but
// is stored as 1 / 2.6, about 0.385.
std::string DecibelSettingsView::frequencyText(float value) { return core::format("%.f Hz", double(value)); }

std::string DecibelSettingsView::calibrationText(float value) { return core::format("%.1f dB", double(value)); }

void DecibelSettingsView::initWithFrame(const gfx::Rect& frame) {
  UIView_Settings::initWithFrame(frame);
  // The row counts are in place before initSubviews makes this view the table's data source.
  sectionRows[kSectionSensitivity] = 1;
  sectionRows[kSectionCalibration] = 1;
  initSubviews();
}

void DecibelSettingsView::initSubviews() {
  UIView_Settings::initSubviews();
  mSettingsTable->setDelegate(weakAs<ui::TableViewDelegate>());
  mSettingsTable->setDataSource(weakAs<ui::TableViewDataSource>());
}

std::shared_ptr<ui::View> DecibelSettingsView::tableViewViewForHeaderInSection(ui::TableView&, int section) {
  // Any other section would read past the two titles.
  if (section < 0 || section > 1) return nullptr;
  return makeSectionHeader(kSectionTitles[section]);
}

std::shared_ptr<ui::TableViewCell> DecibelSettingsView::tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                                       const ui::IndexPath& p) {
  if (p.row != 0 || (p.section != kSectionSensitivity && p.section != kSectionCalibration)) return nullptr;
  const bool frequency = p.section == kSectionSensitivity;
  std::shared_ptr<UITableViewCellCustom> cell = dequeueCell(tableView, p);
  // Only a new cell gets a slider and its target; a reused one already has both, and a second
  // slider would lie over the first.
  if (!cell) {
    cell = makeCell(p, false);
    const float left = static_cast<float>(dimenInt("SLIDER_ROW_WITH_LEFT_LABEL_LEFT_MARGIN"));
    const float right = static_cast<float>(dimenInt("SLIDER_ROW_WITH_LEFT_LABEL_RIGHT_MARGIN"));
    const float rowHeight = std::trunc(getRowHeightWithIndexPath(p));
    auto slider = ui::allocate<UICustomSlider>();
    // The slider takes what the side margins leave: margins of 80 and 20 in a table 320 wide give
    // 220. A table narrower than its margins gives width 0, not a negative one.
    slider->initWithFrame(gfx::Rect(left, 2, std::max(0.0f, tableView.bounds().size.width - left - right), rowHeight - 4),
                          true);
    slider->setMinimumValue(frequency ? kMinFrequency : kMinCalibration);
    slider->setMaximumValue(frequency ? kMaxFrequency : kMaxCalibration);
    slider->addTarget(this,
                      frequency ? &DecibelSettingsView::onSensitivityFactorChanged
                                : &DecibelSettingsView::onCalibrationFactorChanged,
                      ui::ControlEvent::ValueChanged);
    cell->addSubview(slider);
    // showValue finds the label again by this tag.
    cell->textLabel().setTag(kValueLabelTag);
    (frequency ? mSensitivityCtrl : mCalibrationCtrl) = slider;
  }
  // Settings from the file are held to the sliders' ranges, so a hostile value shows as an end.
  if (auto slider = (frequency ? mSensitivityCtrl : mCalibrationCtrl).lock()) {
    // The reciprocal turns the stored interval back into a frequency: 0.25 shows as 4 Hz.
    slider->setValue(frequency ? static_cast<float>(1.0 / DecibelCore::sensitivity())
                               : static_cast<float>(DecibelCore::calibrationSetting()));
    cell->textLabel().setText(frequency ? frequencyText(slider->value()) : calibrationText(slider->value()));
  }
  return cell;
}

void DecibelSettingsView::tableViewDidSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& p) {
  tableView.deselectRowAtIndexPath(p, true);
}

void DecibelSettingsView::showValue(ui::View& slider, const std::string& text) {
  // The slider's own cell, wherever the table has it.
  ui::View* cell = &slider;
  while (cell && !dynamic_cast<ui::TableViewCell*>(cell)) cell = cell->superview();
  // The search starts from the cell because the label is not inside the slider; if either is
  // missing, the text is left as it was.
  auto* label = cell ? dynamic_cast<ui::Label*>(cell->viewWithTag(kValueLabelTag)) : nullptr;
  if (!label) return;
  label->setText(text);
  gfx::Rect f = label->frame();
  // The label gets the table's full width, so a text that grows, as from "9 Hz" to "10 Hz", has
  // room.
  f.size.width = mSettingsTable ? mSettingsTable->bounds().size.width : f.size.width;
  label->setFrame(f);
}

void DecibelSettingsView::onSensitivityFactorChanged(ui::Control& control) {
  auto* slider = dynamic_cast<ui::Slider*>(&control);
  // Written as a negated comparison, the test turns away NaN as well as zero and negatives, before
  // the division below.
  if (!slider || !(slider->value() > 0)) return;
  // Stored before the post, so an observer that reads the setting on the notification finds the
  // new value.
  gGlobalInfo.set(kSettingDecibelSensitivity, core::Value(static_cast<float>(1.0f / slider->value())));
  showValue(*slider, frequencyText(slider->value()));
  core::NotificationCenter::defaultCenter().post(kNotifyDecibelSensitivityChanged);
}

void DecibelSettingsView::onCalibrationFactorChanged(ui::Control& control) {
  auto* slider = dynamic_cast<ui::Slider*>(&control);
  if (!slider) return;
  gGlobalInfo.set(kSettingDecibelCalibration, core::Value(static_cast<float>(slider->value())));
  showValue(*slider, calibrationText(slider->value()));
  core::NotificationCenter::defaultCenter().post(kNotifyDecibelCalibrationChanged);
}
