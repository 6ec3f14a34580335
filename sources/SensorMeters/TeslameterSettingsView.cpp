// The teslameter's settings page.
#include "SensorMeters/TeslameterSettingsView.h"

#include <cmath>
#include <filesystem>

#include "App/Dimens.h"
#include "App/EventNames.h"
#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "Common/Extensions/StringExtensions.h"
#include "Common/UICustomSlider.h"
#include "Common/UICustomSwitch.h"
#include "Common/UICustomTextField.h"
#include "Platform/Core/Format.h"
#include "Platform/UI/Label.h"
#include "SensorMeters/TeslameterReading.h"

namespace {

const char* const kSectionTitles[] = {"Unit Display", "Update Frequency", "Alert Threshold"};
constexpr double kLiftDuration = 0.3;

std::int64_t unitSetting() { return gGlobalInfo[kSettingTeslameterUnit].integerValue(); }

}  // namespace

std::string TeslameterSettingsView::soundName(const std::string& file) {
  return capitalisedWords(std::filesystem::path(file).replace_extension().string());
}

std::string TeslameterSettingsView::frequencyTitle(float hertz) {
  return core::format("%.f Hz", static_cast<double>(hertz));
}

void TeslameterSettingsView::initWithFrame(const gfx::Rect& frame) {
  UIView_Settings::initWithFrame(frame);
  sectionRows[kSectionUnit] = 1;
  sectionRows[kSectionFrequency] = 1;
  setAlertRows();
  observeCloseUnitPicker();
  mAxisSettingObserver = core::NotificationCenter::defaultCenter().addObserver(
      kUpdateAxisSetting, [this](const core::Notification&) { refreshData(); });
  initSubviews();
}

void TeslameterSettingsView::setAlertRows() {
  sectionRows[kSectionAlert] = gGlobalInfo[kSettingTeslameterAlertEnable].boolValue() ? 3 : 1;
}

void TeslameterSettingsView::initSubviews() {
  UIView_Settings::initSubviews();
  mSettingsTable->setDelegate(weakAs<ui::TableViewDelegate>());
  mSettingsTable->setDataSource(weakAs<ui::TableViewDataSource>());
}

void TeslameterSettingsView::refreshData() { UIView_Settings::refreshData(); }

std::shared_ptr<ui::View> TeslameterSettingsView::tableViewViewForHeaderInSection(ui::TableView&, int section) {
  if (section < 0 || section > 2) return nullptr;
  return makeSectionHeader(kSectionTitles[section]);
}

std::string TeslameterSettingsView::frequencyText() const {
  auto cell = mSliderCell.lock();
  return cell ? cell->textLabel().text() : std::string();
}

std::shared_ptr<ui::TableViewCell> TeslameterSettingsView::tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                                         const ui::IndexPath& p) {
  std::shared_ptr<UITableViewCellCustom> cell = dequeueCell(tableView, p);
  auto detail = [&cell](const std::string& text) {
    if (ui::Label* d = cell->detailTextLabel()) d->setText(text);
  };
  const bool mG = TeslameterReading::isMilliGauss(unitSetting());
  const float rowHeight = std::trunc(getRowHeightWithIndexPath(p));
  switch (p.section) {
    case kSectionUnit:
      if (p.row != 0) return nullptr;
      if (!cell) {
        cell = makeOpeningCell(p);
        cell->textLabel().setText("Unit");
      }
      detail(mG ? "Mili Gauss (mG)" : "Micro Tesla (\xC2\xB5T)");
      return cell;
    case kSectionFrequency: {
      if (p.row != 0) return nullptr;
      if (!cell) {
        cell = makeCell(p, false);
        const float left = static_cast<float>(dimenInt("SLIDER_ROW_WITH_LEFT_LABEL_LEFT_MARGIN"));
        const float right = static_cast<float>(dimenInt("SLIDER_ROW_WITH_LEFT_LABEL_RIGHT_MARGIN"));
        auto slider = ui::allocate<UICustomSlider>();
        slider->initWithFrame(
            gfx::Rect(left, 2, std::max(0.0f, tableView.bounds().size.width - left - right), std::max(0.0f, rowHeight - 4)),
            true);
        slider->setMinimumValue(2);
        slider->setMaximumValue(10);
        slider->addTarget(this, &TeslameterSettingsView::onSensitivityFactorChanged, ui::ControlEvent::ValueChanged);
        cell->addSubview(slider);
        cell->textLabel().setTag(kTitleTag);
        mSensitivityCtrl = slider;
        mSliderCell = cell;
      }
      const float hertz = static_cast<float>(1 / TeslameterReading::interval(gGlobalInfo[kSettingTeslameterSensitivity]));
      if (auto slider = mSensitivityCtrl.lock()) slider->setValue(hertz);
      cell->textLabel().setText(frequencyTitle(hertz));
      return cell;
    }
    case kSectionAlert:
      if (p.row == 0) {
        if (!cell) {
          cell = makeCell(p, false);
          cell->textLabel().setText("Enable");
          auto toggle = ui::make<UICustomSwitch>(gfx::Rect{0, 2, 40, std::max(0.0f, tableView.rowHeight() - 4)});
          toggle->addTarget(this, &TeslameterSettingsView::toogleAlert, ui::ControlEvent::ValueChanged);
          cell->setAccessoryView(toggle);
          mThresholdToogle = toggle;
        }
        // The row is single or first as the alert hides or shows the rows below it.
        cell->setPosition(settingsCellPosition(sectionRows[kSectionAlert], 0), false);
        if (auto toggle = mThresholdToogle.lock()) toggle->setOn(gGlobalInfo[kSettingTeslameterAlertEnable].boolValue(), false);
        return cell;
      }
      if (p.row == 1) {
        if (!cell) {
          cell = makeCell(p, false);
          const float margin = static_cast<float>(dimenInt("SLIDER_ROW_WITH_LEFT_LABEL_RIGHT_MARGIN"));
          auto field = ui::make<UICustomTextField>(
              gfx::Rect(0, 0, std::max(0.0f, tableView.bounds().size.width - margin / 2), rowHeight));
          field->setTextAlignment(gfx::TextAlignment::Right);
          field->setBackgroundColor(gfx::Color::clear());
          field->setTextColor(gfx::Color::fromHex(kSettingsDetailColor).value_or(gfx::Color::white()));
          field->setFont(gfx::Font::italicSystemFont(static_cast<float>(dimenInt("TABLEVIEWCELL_FONT_SIZE"))));
          field->shouldChangeText = [](ui::TextField& f, const std::string& proposed) {
            return f.text().size() < kMaxFieldLength || proposed.size() < f.text().size();
          };
          field->shouldReturn = [](ui::TextField&) { return true; };
          field->addTarget(this, &TeslameterSettingsView::textFieldDidBeginEditing, ui::ControlEvent::EditingDidBegin);
          field->addTarget(this, &TeslameterSettingsView::textFieldDidEndEditing, ui::ControlEvent::EditingDidEnd);
          cell->contentView().addSubview(field);
          cell->textLabel().setTag(kTitleTag);
          mThresholdEditor = field;
        }
        cell->textLabel().setText(mG ? "Level (mG)" : "Level (\xC2\xB5T)");
        if (auto field = mThresholdEditor.lock()) {
          field->setText(TeslameterReading::thresholdText(gGlobalInfo[kSettingTeslameterAlertThreshold].floatValue(),
                                                          unitSetting()));
        }
        return cell;
      }
      if (p.row == 2) {
        if (!cell) {
          cell = makeOpeningCell(p);
          cell->textLabel().setText("Sound");
        }
        detail(soundName(gGlobalInfo[kSettingTeslameterAlertSound].stringValue()));
        return cell;
      }
      return nullptr;
    default:
      return nullptr;
  }
}

void TeslameterSettingsView::openPicker(std::int32_t type, const char* title) {
  core::Value object = core::Value::emptyDictionary();
  object.set("pickerType", core::Value(type));
  object.set("title", core::Value(title));
  core::NotificationCenter::defaultCenter().post(kNotifyOpenUnitPicker, object);
}

void TeslameterSettingsView::tableViewDidSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& p) {
  playClickIfSelectable(tableView.cellForRowAtIndexPath(p));
  if (p.section == kSectionUnit) {
    tableView.deselectRowAtIndexPath(p, true);
    openPicker(29, "Unit");
  } else if (p.section == kSectionAlert) {
    tableView.deselectRowAtIndexPath(p, true);
    if (p.row == 2) openPicker(30, "Alert Sound");
  }
}

void TeslameterSettingsView::onSensitivityFactorChanged(ui::Control& control) {
  auto* slider = dynamic_cast<ui::Slider*>(&control);
  if (!slider) return;
  const float v = slider->value();
  if (!(v > 0)) return;
  gGlobalInfo.set(kSettingTeslameterSensitivity, core::Value::real32(1 / v));
  if (auto cell = mSliderCell.lock()) {
    cell->textLabel().setText(frequencyTitle(v));
    gfx::Rect f = cell->textLabel().frame();
    f.size.width = mSettingsTable->bounds().size.width;
    cell->textLabel().setFrame(f);
  }
  core::NotificationCenter::defaultCenter().post(kNotifyTeslameterSensitivityChanged);
}

void TeslameterSettingsView::toogleAlert(ui::Control& control) {
  auto* toggle = dynamic_cast<UICustomSwitch*>(&control);
  if (!toggle) return;
  gGlobalInfo.set(kSettingTeslameterAlertEnable, core::Value(toggle->isOn()));
  setAlertRows();
  mSettingsTable->reloadData();
  core::NotificationCenter::defaultCenter().post(kNotifyUpdateSettingsChanged);
}

void TeslameterSettingsView::liftPage(bool lifted) {
  const gfx::AffineTransform table = mSettingsTable->transform();
  const gfx::AffineTransform target =
      lifted ? table.concat(gfx::AffineTransform::makeTranslation(0, -kKeyboardLift)) : table;
  ui::View::animate(kLiftDuration, [this, target] { setTransform(target); });
}

void TeslameterSettingsView::textFieldDidBeginEditing() { liftPage(true); }

void TeslameterSettingsView::textFieldDidEndEditing() {
  auto field = mThresholdEditor.lock();
  if (!field) return;
  onThresholdFactorChanged(TeslameterReading::thresholdFromText(field->text(), unitSetting()));
  liftPage(false);
}

void TeslameterSettingsView::onThresholdFactorChanged(float t) {
  gGlobalInfo.set(kSettingTeslameterAlertThreshold, core::Value::real32(t));
  if (auto field = mThresholdEditor.lock()) field->setText(TeslameterReading::thresholdText(t, unitSetting()));
  core::NotificationCenter::defaultCenter().post(kNotifyUpdateSettingsChanged);
}
