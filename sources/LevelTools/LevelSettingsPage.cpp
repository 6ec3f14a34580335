// The bubble levels' settings page: the LED unit, the bubble's sensitivity (which also sets the
// smoothing), a confirmed reset of the calibration, and the theme; each level names its keys.
#include "LevelTools/LevelSettingsPage.h"

#include <cmath>

#include "App/Dimens.h"
#include "App/EventNames.h"
#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "App/SoundEffects.h"
#include "Common/AngleConversion.h"
#include "Common/Extensions/ImageExtensions.h"
#include "Common/UICustomSlider.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

namespace {

// Shows one-row table sections for a level and writes the choices to the shared settings under the
// keys in mKeys, which lets one class serve different levels. Sensitivity is stored in radians and
// mirrored on the slider, so a larger slider value means a smaller stored one. Moving the slider
// saves at once, derives the smoothing factor and announces the change, while the unit and theme
// rows only post a request for a picker and show whatever value is stored. Reset asks first and
// runs only on OK. The order of the names below is the stored index and must not change.
const char* const kUnitNames[] = {"Degree", "Radian", "Gradian", "Slope"};
// As with the units, the position is the stored value: 0 shows Bubble and 1 Galaxy.
const char* const kSkinNames[] = {"Bubble", "Galaxy"};

// A stored value outside the list shows no name rather than reading past it.
template <std::size_t N>
const char* nameAt(const char* const (&names)[N], std::int64_t index) {
  return index >= 0 && static_cast<std::size_t>(index) < N ? names[index] : "";
}

std::shared_ptr<ui::ImageView> stretchedPicture(const gfx::Image& image) {
  const gfx::Size s = image.size();
  auto view = ui::allocate<ui::ImageView>();
  // The caps are half the picture, cut to whole points: a width of 45 gives 22. Only the middle
  // stretches, so the corners keep their shape at any row width.
  view->initWithImage(ui::StretchableImage(image, std::trunc(s.width / 2), std::trunc(s.height / 2)));
  return view;
}

}  // namespace

// Sensitivities are angles in radians: 3 degrees is about 0.052, and the upper end of 90 degrees
// about 1.571.
float LevelSettingsPage::minimumSensitivity() { return degreeToRadian(3); }

float LevelSettingsPage::maximumSensitivity() { return degreeToRadian(90); }

// The slider's lower end comes from the level's own keys and need not equal minimumSensitivity.
// Code that mirrors a value on the slider must use these slider ends in both directions.
float LevelSettingsPage::sliderMinimum() const { return degreeToRadian(mKeys.minimumDegrees); }

// Mirrors the value within the range: 30 degrees becomes 90 + 3 - 30 = 63, and the two ends change
// places.
float LevelSettingsPage::sliderValueForSensitivity(float sensitivity) {
  return maximumSensitivity() + minimumSensitivity() - sensitivity;
}

// The mirror is its own inverse, so the same formula leads back: 63 degrees gives 30 again.
float LevelSettingsPage::sensitivityForSliderValue(float value) {
  return maximumSensitivity() + minimumSensitivity() - value;
}

float LevelSettingsPage::filteringFactorForSensitivity(float sensitivity) {
  // Divides by the width of the range without first subtracting its minimum, so the share runs
  // from 3/87 to 90/87. The factor therefore goes from 0.02 at 3 degrees to 0.31 at 90, and 30
  // degrees gives 0.11.
  const float share = sensitivity / (maximumSensitivity() - minimumSensitivity());
  return static_cast<float>(static_cast<double>(share) * 0.29 + 0.01);
}

void LevelSettingsPage::initWithFrame(const gfx::Rect& frame) {
  UIView_Settings::initWithFrame(frame);
  // Theme is the last section, so a level without one just has three and the other section numbers
  // stay the same. The counts are filled in before initSubviews makes this page the table's data
  // source.
  for (int i = 0; i < (mKeys.hasTheme ? 4 : 3); ++i) sectionRows[static_cast<std::size_t>(i)] = 1;
  observeCloseUnitPicker();
  initSubviews();
}

void LevelSettingsPage::initSubviews() {
  UIView_Settings::initSubviews();
  // Weak references, so that the page and the table it holds do not keep each other alive.
  mSettingsTable->setDelegate(weakAs<ui::TableViewDelegate>());
  mSettingsTable->setDataSource(weakAs<ui::TableViewDataSource>());
}

void LevelSettingsPage::refreshData() { UIView_Settings::refreshData(); }

std::shared_ptr<ui::View> LevelSettingsPage::tableViewViewForHeaderInSection(ui::TableView&, int section) {
  // Guards the four-entry title list below against other section numbers.
  if (section < 0 || section > 3) return nullptr;
  const char* const titles[] = {mKeys.unitHeader, "Sensitivity", "Calibration", "Theme"};
  return makeSectionHeader(titles[section]);
}

float LevelSettingsPage::tableViewHeightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  // The reset row is as high as its button picture, so the background is stretched in width only.
  if (indexPath.section == kSectionCalibration) return loadImageWithName("settings_button_general.png").size().height;
  return getRowHeightWithIndexPath(indexPath);
}

std::shared_ptr<UITableViewCellCustom> LevelSettingsPage::makePickerRow(const ui::IndexPath& indexPath,
                                                                              const char* text, bool clicks) {
  auto cell = makeOpeningCell(indexPath);
  cell->textLabel().setText(text);
  // These rows open the picker without the click of a tapped row: no selection style.
  if (!clicks) cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  return cell;
}

std::shared_ptr<UITableViewCellCustom> LevelSettingsPage::makeResetRow(ui::TableView& tableView,
                                                                             const ui::IndexPath& indexPath) {
  auto cell = ui::allocate<UITableViewCellCustom>();
  cell->initWithStyle(ui::TableViewCellStyle::Value1, cellIdentifier(indexPath));
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Gray);
  const gfx::Image button = loadImageWithName("settings_button_general.png");
  cell->setBackgroundView(stretchedPicture(button));
  cell->setSelectedBackgroundView(stretchedPicture(imageByApplyingAlpha(button, 0.6f)));
  // Taken from the same method the table asks, so the label fills the row and its text is centred
  // on the button. Touches are switched off on the label so that a tap reaches the cell.
  const float height = tableViewHeightForRowAtIndexPath(tableView, indexPath);
  auto label = ui::make<ui::Label>(gfx::Rect(0, 0, bounds().size.width, height));
  label->setUserInteractionEnabled(false);
  label->setFont(gfx::Font::systemFont(static_cast<float>(dimenInt("TABLEVIEWCELL_FONT_SIZE"))));
  label->setText("Reset to Default");
  label->setTextColor(gfx::Color::white());
  label->setBackgroundColor(gfx::Color::clear());
  label->setTextAlignment(gfx::TextAlignment::Center);
  cell->addSubview(label);
  return cell;
}

std::shared_ptr<ui::TableViewCell> LevelSettingsPage::tableViewCellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  // A cell is built only when none can be reused, but the stored value is written into it each
  // time, so a reload after a picker closes shows the new choice.
  std::shared_ptr<UITableViewCellCustom> cell = dequeueCell(tableView, indexPath);
  switch (indexPath.section) {
    case kSectionUnit:
      if (!cell) cell = makePickerRow(indexPath, "Unit", mKeys.unitRowClicks);
      if (ui::Label* detail = cell->detailTextLabel()) {
        detail->setText(nameAt(kUnitNames, gGlobalInfo[mKeys.unitKey].integerValue()));
      }
      return cell;
    case kSectionSensitivity: {
      if (indexPath.row != 0) return nullptr;
      if (!cell) {
        cell = makeCell(indexPath, false);
        const float m = static_cast<float>(dimenInt("SLIDER_ROW_WITH_ICONS_HMARGIN"));
        const float rowHeight = getRowHeightWithIndexPath(indexPath);
        auto slider = ui::allocate<UICustomSlider>();
        // Two points stay free above and below: a row 44 high holds a slider 40 high.
        slider->initWithFrame(gfx::Rect(m, 2, tableView.bounds().size.width - 2 * m, rowHeight - 4), false);
        slider->setMinimumValue(sliderMinimum());
        slider->setMaximumValue(sliderMaximum());
        slider->addTarget(this, &LevelSettingsPage::onSensitivityFactorChanged, ui::ControlEvent::ValueChanged);
        cell->addSubview(slider);
        // The cell owns the slider; this reference is weak and is locked before use, so it cannot
        // outlive the cell and leave a dangling pointer.
        mSensitivityCtrl = slider;
      }
      if (auto slider = mSensitivityCtrl.lock()) {
        // The same mirror as in onSensitivityFactorChanged; changing one without the other would
        // make the knob jump when the row is shown again.
        slider->setValue(sliderMaximum() + sliderMinimum() - gGlobalInfo[mKeys.sensitivityKey].floatValue());
      }
      return cell;
    }
    case kSectionCalibration:
      if (indexPath.row != 0) return nullptr;
      if (!cell) cell = makeResetRow(tableView, indexPath);
      return cell;
    case kSectionTheme:
      if (!cell) cell = makePickerRow(indexPath, "Background", false);
      if (ui::Label* detail = cell->detailTextLabel()) {
        detail->setText(nameAt(kSkinNames, gGlobalInfo[mKeys.skinKey].integerValue()));
      }
      return cell;
    default:
      return nullptr;
  }
}

// Sends only the kind of picker and its title. The choice does not come back through this call;
// the rows read it from the settings under their own keys.
void LevelSettingsPage::openPicker(std::int32_t type, const char* title) {
  core::Value object = core::Value::emptyDictionary();
  object.set("pickerType", core::Value(type));
  object.set("title", core::Value(title));
  core::NotificationCenter::defaultCenter().post(kNotifyOpenUnitPicker, object);
}

void LevelSettingsPage::tableViewDidSelectRowAtIndexPath(ui::TableView& tableView,
                                                               const ui::IndexPath& indexPath) {
  playClickIfSelectable(tableView.cellForRowAtIndexPath(indexPath));
  switch (indexPath.section) {
    case kSectionUnit:
      tableView.deselectRowAtIndexPath(indexPath, true);
      openPicker(mKeys.unitPickerType, "Unit");
      break;
    case kSectionTheme:
      tableView.deselectRowAtIndexPath(indexPath, true);
      openPicker(mKeys.themePickerType, "Theme");
      break;
    case kSectionCalibration:
      tableView.deselectRowAtIndexPath(indexPath, true);
      onResetCalibration();
      break;
    default:
      break;
  }
}

void LevelSettingsPage::onSensitivityFactorChanged(ui::Control& control) {
  auto* slider = dynamic_cast<ui::Slider*>(&control);
  if (!slider) return;
  const float sensitivity = sliderMaximum() + sliderMinimum() - slider->value();
  const core::Value& before = gGlobalInfo[mKeys.sensitivityKey];
  // The hook must run before the set below: it receives the old value, and before refers to the
  // settings entry about to be overwritten. Its second argument tells a stored value from one
  // never set.
  sensitivityWillChange(before.floatValue(), !before.isNull(), sensitivity);
  gGlobalInfo.set(mKeys.sensitivityKey, core::Value(sensitivity));
  // A level without a filtering key has no smoothing to adjust. The notification follows both
  // writes, so observers find sensitivity and factor already matching.
  if (mKeys.filteringKey) gGlobalInfo.set(mKeys.filteringKey, core::Value(filteringFactorForSensitivity(sensitivity)));
  core::NotificationCenter::defaultCenter().post(kNotifyUpdateSettingsChanged);
}

void LevelSettingsPage::onResetCalibration() {
  if (isSoundEnabled()) playClickSound();
  auto alert = std::make_shared<CustomAlertView>();
  alert->initWithMessage("This will reset calibration to its default values!\nAre you sure?", {"OK", "Cancel"});
  // The answer arrives later in alertView; nothing is reset here.
  alert->setDelegate(weakAs<CustomAlertViewDelegate>());
  // The box keeps itself while it is up.
  alert->show();
}

void LevelSettingsPage::alertView(CustomAlertView&, std::int32_t didDismissWithButtonIndex) {
  if (isSoundEnabled()) playClickSound();
  // The index follows the button list given in onResetCalibration, where OK is 0 and Cancel is 1.
  // Reordering that list would make Cancel reset the calibration.
  if (didDismissWithButtonIndex == 0) resetCalibration();
}
