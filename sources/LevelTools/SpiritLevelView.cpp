// The spirit level's screen: a bar with a vial whose bubble follows the tilt along one axis, an LED
// read-out in four units, lock, calibration, help bubbles, and the turn to the landscape side the
// device is held on.
#include "LevelTools/SpiritLevelView.h"

#include <cmath>
#include <numbers>

#include "App/Dimens.h"
#include "App/EventNames.h"
#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "App/SoundEffects.h"
#include "Common/AccelerometerCore.h"
#include "Common/BorderGeometry.h"
#include "Common/Extensions/ButtonExtensions.h"
#include "Common/Extensions/ImageExtensions.h"
#include "Common/Extensions/ViewExtensions.h"
#include "Common/LedReadout.h"
#include "Common/LedScreenView.h"
#include "Common/TooltipView.h"
#include "Common/UILabel_VerticalAlignmentSupported.h"
#include "LevelTools/AccelerometerToolBeep.h"
#include "LevelTools/LevelToolScreen.h"
#include "LevelTools/SpiritLevelMeasurement.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Device.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

namespace {

// Each sample's three angles go through SpiritLevelMeasurement, which answers with the angle on
// display, the LED texts and the bubble's offset from the middle. Unit and sensitivity are looked
// up in the settings at every update, while the filter factor and the calibration are held copies
// that updateSettingsChanged refreshes. initSubviews has to run before the first update, because
// the reading depends on the frames of the bubble and its background. An animated turn raises
// mRotating, and samples are dropped until animationDidStop lowers it.
constexpr const char* kBubbleAnimation = "SpiritLevelBubble";

bool soundEnabled() { return gGlobalInfo[kGeneralSoundEnable].boolValue(); }

}  // namespace

// Nothing of the level may run while its views go.
SpiritLevelView::~SpiritLevelView() {
  // By the time the base destructor runs, this class's members are gone and a virtual call no
  // longer reaches its overrides, so a late sample or tick has to be ruled out here.
  stopAccelerometer();
  stopTimer();
}

const char* SpiritLevelView::lastOrientationKey() const { return kSettingSpiritLevelLastOrientation; }

void SpiritLevelView::initInfo() {
  mFilter = AccelerometerToolFilter{};
  mFilter.setFilteringFactor(gGlobalInfo[kSettingSpiritLevelFilteringFactor].floatValue());
  mLastAngles = LevelAngles{};
  mAngles = {0, 0, 0};
  mDisplayAngle = 0;
  mR = 0;
  mRotating = false;
  getCalibrationSettings();
  mIsLocked = false;
}

void SpiritLevelView::initSubviews() {
  initLayoutButtonsAndStrip("SPIRIT_LEVEL_STRIPE_OFFSET_FROM_CENTER");
  const gfx::Size strip = mTiledBackgroundView->bounds().size;

  mBubbleBackground = ui::make<ui::ImageView>(gfx::Rect::zero());
  mTiledBackgroundView->addSubview(mBubbleBackground);

  mRingView = LevelToolScreen::centredImageView(loadImageWithName("spirit_level_ring.png"), strip);
  mTiledBackgroundView->addSubview(mRingView);
  mTiledBackgroundView->addSubview(
      LevelToolScreen::centredImageView(loadImageWithName("spirit_level_tube.png"), strip));
  mIndicatorView = LevelToolScreen::centredImageView(loadImageWithName("spirit_level_indicator.png"), strip);
  mTiledBackgroundView->addSubview(mIndicatorView);
  mPipeView = LevelToolScreen::addPipes(*mTiledBackgroundView, mRingView->frame());

  mBubbleView = ui::make<ui::ImageView>(gfx::Rect::zero());
  mTiledBackgroundView->addSubview(mBubbleView);

  // loadSkin sizes and centres both the background and the bubble, which start with empty frames,
  // so both views must exist by now.
  loadSkin();
  bringToFront(*mBubbleView);
  bringToFront(*mRingView);
  bringToFront(*mIndicatorView);

  // The LED read-out at the bar's top left.
  const gfx::Image led = loadImageWithName("led_screen_hole_small_ninepatch.png");
  // Guards the division below: 2 / scale is two pixels in points, so at scale 2 the frame is 1
  // point shorter than the image.
  const float scale = ui::Screen::main().scale() > 0 ? ui::Screen::main().scale() : 1.0f;
  mLedFrameView = ui::make<LedScreenView>(
      gfx::Rect(static_cast<float>(dimenInt("SPIRIT_LEVEL_LED_SCREEN_LEFT_MARGIN")),
                mTiledBackgroundView->frame().origin.y + static_cast<float>(dimenInt("SPIRIT_LEVEL_LED_SCREEN_TOP_MARGIN")),
                3 * (led.size().width - 2), led.size().height - 2 / scale));
  mLedFrameView->setUserInteractionEnabled(false);
  mLayoutView->addSubview(mLedFrameView);

  const float sizes[2] = {static_cast<float>(dimenInt("SURFACE_LEVEL_LED_VALUE_FONT_SIZE")),
                          static_cast<float>(dimenInt("SURFACE_LEVEL_LED_UNIT_FONT_SIZE"))};
  for (int i = 0; i < 2; ++i) {
    auto label = LedReadout::makeLabel<UILabel_VerticalAlignmentSupported>(sizes[i], gfx::TextAlignment::Left);
    // The letter is there only to be measured: it gives the still empty label the height of one
    // line, which the vertical placing below reads.
    label->setText("X");
    label->sizeToFit();
    label->setText("");
    label->setUserInteractionEnabled(true);
    label->setMinimumScaleFactor(sizes[i] > 0 ? 10 / sizes[i] : 0);
    mLabelArray[i] = label;
  }
  mLabelArray[0]->setTextAlignment(gfx::TextAlignment::Right);
  mLabelArray[0]->setVerticalAlignment(UILabel_VerticalAlignmentSupported::kAlignMiddle);
  mLabelArray[0]->setAdjustsFontSizeToFitWidth(true);
  const auto insets = mLedFrameView->getContentSizes();
  const float t = insets ? std::trunc((*insets)[1]) : 0;
  const float ledHeight = mLedFrameView->bounds().size.height;
  const float hx = mLabelArray[0]->bounds().size.height;
  // Centres the value between equal top and bottom insets: a height of 60, an inset of 6 and a
  // label 30 high give 6 + (48 - 30) / 2 = 15.
  const float valueY = t + (ledHeight - 2 * t - hx) / 2;
  setY(*mLabelArray[0], valueY);
  setY(*mLabelArray[1], valueY + 2);
  mLedFrameView->addSubview(mLabelArray[0]);
  mLedFrameView->addSubview(mLabelArray[1]);

  updateFontSize();
}

// ---- measurement ----

void SpiritLevelView::updateBubbleWithAngle2(float a, float b, float c) {
  // During an animated turn the sample is dropped whole, so mAngles and mDisplayAngle still belong
  // to one and the same earlier sample.
  if (mRotating) return;
  mAngles = {a, b, c};
  const float sensitivity = gGlobalInfo[kSettingSpiritLevelSensitivityFactor].floatValue();
  const int unit = gGlobalInfo[kSettingSpiritLevelUnit].intValue();
  const SpiritLevelReading reading = SpiritLevelMeasurement::read(
      mViewOrientation, a, b, c, getCalibrationWithAngle1(a, b, c), sensitivity, unit,
      mBubbleBackground->frame().size.width, mBubbleView->frame().size.width);
  mDisplayAngle = reading.displayAngle;
  showBubble(reading.halfBubble ? 1 : 0);
  mLabelArray[0]->setText(reading.valueText);
  mLabelArray[1]->setText(reading.unitText);
  layoutLabels();

  const gfx::Rect strip = mTiledBackgroundView->bounds();
  const gfx::Point target{strip.midX() + reading.offset, strip.midY()};
  // A sample that changes nothing starts no animation, so a level at rest composes no frames.
  if (target.x != mBubbleView->center().x || target.y != mBubbleView->center().y) {
    ui::View::beginAnimations(kBubbleAnimation);
    ui::View::setAnimationDuration(kBubbleDuration);
    ui::View::setAnimationBeginsFromCurrentState(true);
    mBubbleView->setCenter(target);
    ui::View::commitAnimations();
  }
  mR = std::fabs(mBubbleView->center().x - mLayoutView->bounds().size.width / 2);
}

// index must be 0 (whole) or 1 (half), as it picks from mBubbleImages. The early return spares
// setting the same image at every sample; a mShownBubble of -1 matches neither and so forces the
// next call through.
void SpiritLevelView::showBubble(int index) {
  if (index == mShownBubble) return;
  mShownBubble = index;
  mBubbleView->setImage(ui::StretchableImage(mBubbleImages[static_cast<std::size_t>(index)]));
}

// Refreshes the held copy from the settings. A reset on the settings page writes only the
// settings, so without this call the old offsets would stay in use.
void SpiritLevelView::getCalibrationSettings() { mCalibration.getCalibrationSettings(gGlobalInfo); }

float SpiritLevelView::getCalibrationWithAngle1(float, float b, float) const {
  return mCalibration.getCalibrationWithAngle(mViewOrientation, b);
}

void SpiritLevelView::onCalibrate() {
  if (soundEnabled()) playTickSound(1.0f);
  onCalibrateWithAngle1(mAngles[0], mAngles[1], mAngles[2]);
}

void SpiritLevelView::onCalibrateWithAngle1(float, float b, float) {
  mCalibration.calibrate(mViewOrientation, b, mDisplayAngle, gGlobalInfo);
}

float SpiritLevelView::bubbleRadius() const {
  return SpiritLevelMeasurement::tubeRadius(mBubbleBackground->frame().size.width, mBubbleView->frame().size.width);
}

// ---- screen ----

void SpiritLevelView::loadSkin() {
  const int skin = gGlobalInfo[kSettingSpiritLevelSkin].intValue();
  const gfx::Image background =
      loadImageWithName(skin == 0 ? "bubble_level_background_hexagon.png" : "bubble_level_background_galaxy.png");
  const gfx::Rect strip = mTiledBackgroundView->bounds();
  mBubbleBackground->setImage(ui::StretchableImage(background));
  mBubbleBackground->setFrame(gfx::Rect(0, 0, background.size().width, background.size().height));
  mBubbleBackground->setCenter({strip.midX(), strip.midY()});

  loadBubbles();
  mBubbleView->setFrame(gfx::Rect(0, 0, mBubbleImages[0].size().width, mBubbleImages[0].size().height));
  mBubbleView->setCenter({strip.midX(), strip.midY()});
  // Without this, a screen already showing bubble 0 would return early from showBubble and keep
  // the old skin's image.
  mShownBubble = -1;
  showBubble(0);
}

void SpiritLevelView::loadBubbles() {
  const int skin = gGlobalInfo[kSettingSpiritLevelSkin].intValue();
  if (skin == 0) {
    mBubbleImages = {loadImageWithName("bubble.png"), loadImageWithName("bubble_half.png")};
  } else {
    // Every other skin shows the galaxy, so its sun as well.
    const gfx::Image sun = loadImageWithName("bubble_level_sun.png");
    mBubbleImages = {sun, sun};
  }
}

// Works from the right edge inwards, so the unit must be placed before the value. With a read-out
// 114 wide, a right inset of 6 and a unit 20 wide, the unit spans 88 to 108 and the value ends at
// 86.
void SpiritLevelView::layoutLabels() {
  const auto insets = mLedFrameView->getContentSizes();
  const float right = insets ? std::trunc((*insets)[3]) : 0;
  ui::Label& unit = *mLabelArray[1];
  // Widened first so that sizeToFit measures the new text free of the width left by the previous
  // one.
  setWidth(unit, 500);
  unit.sizeToFit();
  setRight(unit, mLedFrameView->bounds().size.width - right);
  ui::Label& value = *mLabelArray[0];
  setWidth(value, 500);
  value.sizeToFit();
  setRight(value, unit.frame().minX() - 2);
}

void SpiritLevelView::updateFontSize() {
  const int unit = gGlobalInfo[kSettingSpiritLevelUnit].intValue();
  const char* key = unit == 1 || unit == 2 ? "SURFACE_LEVEL_LED_UNIT_SMALL_FONT_SIZE" : "SURFACE_LEVEL_LED_UNIT_FONT_SIZE";
  mLabelArray[1]->setFont(LedReadout::font(static_cast<float>(dimenInt(key))));
  layoutLabels();
}

void SpiritLevelView::rotateViewToOrientation(core::DeviceOrientation orientation, bool animated) {
  if (animated) {
    ui::View::beginAnimations(kRotateAnimation);
    ui::View::setAnimationDelegate(weakAs<ui::AnimationDelegate>());
    ui::View::setAnimationBeginsFromCurrentState(true);
    ui::View::setAnimationDuration(kRotateDuration);
  }
  if (!core::isLandscape(orientation)) {
    // The animation block opened above has to be closed on this way out too; mRotating stays as it
    // was.
    if (animated) ui::View::commitAnimations();
    return;
  }
  turnTo(orientation);
  // Raised only for an animated turn, since an immediate one brings no animationDidStop to lower
  // it again.
  mRotating = animated;
  const gfx::Rect strip = mTiledBackgroundView->bounds();
  mBubbleView->setCenter({strip.midX(), strip.midY()});
  const gfx::Size led = mLedFrameView->bounds().size;
  const float L = static_cast<float>(dimenInt("SPIRIT_LEVEL_LED_SCREEN_LEFT_MARGIN"));
  const float top = mTiledBackgroundView->frame().origin.y + static_cast<float>(dimenInt("SPIRIT_LEVEL_LED_SCREEN_TOP_MARGIN"));
  // The centre is cut to whole points: a left margin of 10 and a width of 115 give 67 and not
  // 67.5.
  mLedFrameView->setCenter({std::trunc(L + led.width / 2), std::trunc(top + led.height / 2)});

  if (animated) ui::View::commitAnimations();
}

void SpiritLevelView::animationDidStop(const std::string& identifier, bool, void*) {
  // The finished flag is not looked at, so a turn that was cut short lets samples through again as
  // well.
  if (identifier == kRotateAnimation) mRotating = false;
}

void SpiritLevelView::onTouchUp(gfx::Point point) {
  if (!mLedFrameView->frame().contains(point)) return;
  // The unit is switched first, because both the font choice and the redraw depend on the setting.
  cycleUnit(kSettingSpiritLevelUnit);
  updateFontSize();
  redrawFromLastAngles();
}

void SpiritLevelView::updateSettingsChanged() {
  mFilter.setFilteringFactor(gGlobalInfo[kSettingSpiritLevelFilteringFactor].floatValue());
  // This also puts the bubble back in the middle, where it stays until the next update moves it.
  loadSkin();
  getCalibrationSettings();
  updateFontSize();
}
