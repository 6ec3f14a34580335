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
#include "App/ToolShell.h"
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

constexpr const char* kBubbleAnimation = "SpiritLevelBubble";

bool soundEnabled() { return gGlobalInfo[kGeneralSoundEnable].boolValue(); }

}  // namespace

SpiritLevelView::SpiritLevelView()
    : mTool([this](double x, double y, double z) { outputAccelerationData(x, y, z); }, [this] { return timerFired(); }) {}

SpiritLevelView::~SpiritLevelView() { stopAccelerometer(); }

void SpiritLevelView::initWithFrame(const gfx::Rect& frame) {
  BaseView::initWithFrame(frame);

  auto& center = core::NotificationCenter::defaultCenter();
  mObservers[0] = center.addObserver(kNotifyShowHelp, [this](const core::Notification&) { showHelp(); });
  mObservers[1] = center.addObserver(kNotifyHideHelp, [this](const core::Notification&) { hideHelp(); });
  mObservers[2] = center.addObserver(kNotifyCloseUnitPicker, [this](const core::Notification&) { updateSettingsChanged(); });
  mObservers[3] =
      center.addObserver(kNotifyUpdateSettingsChanged, [this](const core::Notification&) { updateSettingsChanged(); });
  mObservers[4] = center.addObserver(ui::Device::kOrientationDidChangeNotification,
                                     [this](const core::Notification&) { onOrientationChanged(); });

  setTile(true);
  setBackgroundColor(gfx::Color::clear());
  setTag(kToolViewTag);

  initInfo();
  initSubviews();

  const core::DeviceOrientation side =
      core::deviceOrientationFromNumber(gGlobalInfo[kSettingSpiritLevelLastOrientation].integerValue());
  rotateViewToOrientation(core::isLandscape(side) ? side : core::DeviceOrientation::Unknown, false);
  // After the turn, so the bubbles point at the buttons where the turn has put them.
  if (gGlobalInfo[kGeneralShowHelp].boolValue()) showHelp();

  initAccelerometer();
  mTool.startBeepChain();
}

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

LevelToolButtons SpiritLevelView::buttons() const {
  return {mMenuButton, mInfoButton, mCalibrateButton, mLockButton};
}

void SpiritLevelView::initSubviews() {
  mLayoutView = ui::make<ui::View>(bounds());
  mLayoutView->setBackgroundColor(gfx::Color::clear());
  mLayoutView->setClipsToBounds(true);
  addSubview(mLayoutView);
  const float W = mLayoutView->bounds().size.width;
  const float H = mLayoutView->bounds().size.height;

  // Buttons: menu and info at the top right, calibrate and lock at the bottom right.
  mMenuButton = LevelToolScreen::makeButton(*mLayoutView, "button_menu.png", this, &SpiritLevelView::onMenu);
  mInfoButton = LevelToolScreen::makeButton(*mLayoutView, "button_info.png", this, &SpiritLevelView::onInfo);
  mInfoButton->setTag(kInfoButtonTag);
  mCalibrateButton =
      LevelToolScreen::makeButton(*mLayoutView, "button_calibration.png", this, &SpiritLevelView::onCalibrate);
  mLockButton = LevelToolScreen::makeButton(*mLayoutView, LevelToolScreen::lockImageName(mIsLocked), this,
                                            &SpiritLevelView::onToogleLock);
  LevelToolScreen::placeButtons(buttons(), W, H);

  LevelToolStrip parts = LevelToolScreen::makeStrip(*mLayoutView, "SPIRIT_LEVEL_STRIPE_OFFSET_FROM_CENTER");
  mTiledBackgroundView = parts.strip;
  mDitchView = parts.ditch;
  mBaseRimView = parts.rim;
  mUpperStripeHolesView = parts.upperHoles;
  mLowerStripeHolesView = parts.lowerHoles;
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

  loadSkin();
  bringToFront(*mBubbleView);
  bringToFront(*mRingView);
  bringToFront(*mIndicatorView);

  // The LED read-out at the bar's top left.
  const gfx::Image led = loadImageWithName("led_screen_hole_small_ninepatch.png");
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
  const float valueY = t + (ledHeight - 2 * t - hx) / 2;
  setY(*mLabelArray[0], valueY);
  setY(*mLabelArray[1], valueY + 2);
  mLedFrameView->addSubview(mLabelArray[0]);
  mLedFrameView->addSubview(mLabelArray[1]);

  updateFontSize();
}

// ---- measurement ----

void SpiritLevelView::initAccelerometer() { mTool.initAccelerometer(); }

void SpiritLevelView::startAccelerometer() { mTool.startAccelerometer(); }

void SpiritLevelView::stopAccelerometer() { mTool.stopAccelerometer(); }

float SpiritLevelView::getAngleWithAcceleration(double x, double y, double z, int axis) {
  return mFilter.getAngleWithAcceleration(x, y, z, axis);
}

void SpiritLevelView::outputAccelerationData(double x, double y, double z) {
  mLastAngles = mFilter.outputAccelerationData(x, y, z);
  updateBubbleWithAngle2(mLastAngles.a, mLastAngles.b, mLastAngles.c);
}

void SpiritLevelView::updateBubbleWithAngle2(float a, float b, float c) {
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

void SpiritLevelView::showBubble(int index) {
  if (index == mShownBubble) return;
  mShownBubble = index;
  mBubbleView->setImage(ui::StretchableImage(mBubbleImages[static_cast<std::size_t>(index)]));
}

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

float SpiritLevelView::timerFired() {
  const float radius = SpiritLevelMeasurement::tubeRadius(mBubbleBackground->frame().size.width,
                                                          mBubbleView->frame().size.width);
  const float r = AccelerometerToolBeep::ratio(mR, radius);
  if (AccelerometerToolBeep::isAudible(gCurrentTool, mIsLocked, soundEnabled())) {
    playBeepSound(static_cast<float>(AccelerometerToolBeep::volume(r)));
  }
  return r;
}

void SpiritLevelView::stopTimer() { mTool.stopTimer(); }

void SpiritLevelView::pause() { mTool.pause(); }

// A locked level keeps its readings stopped, so the lock button stays true.
void SpiritLevelView::resume() { mTool.resume(mIsLocked); }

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

void SpiritLevelView::layoutLabels() {
  const auto insets = mLedFrameView->getContentSizes();
  const float right = insets ? std::trunc((*insets)[3]) : 0;
  ui::Label& unit = *mLabelArray[1];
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
    if (animated) ui::View::commitAnimations();
    return;
  }
  setBounds(gfx::Rect(0, 0, static_cast<float>(gScreenHeight), static_cast<float>(gScreenWidth)));
  setTransform(gfx::AffineTransform::makeRotation(
      orientation == core::DeviceOrientation::LandscapeLeft ? std::numbers::pi / 2 : -std::numbers::pi / 2));
  mRotating = animated;
  mViewOrientation = orientation;
  gGlobalInfo.set(kSettingSpiritLevelLastOrientation, core::Value(static_cast<long>(core::toNumber(orientation))));
  setNeedsDisplay();

  const float W = bounds().size.width, H = bounds().size.height;
  mLayoutView->setFrame(bounds());
  LevelToolScreen::centreButtons(buttons(), W, H);
  mTiledBackgroundView->setCenter({std::round(W / 2), std::round(H / 2)});
  const gfx::Rect strip = mTiledBackgroundView->bounds();
  mBubbleView->setCenter({strip.midX(), strip.midY()});
  const gfx::Size led = mLedFrameView->bounds().size;
  const float L = static_cast<float>(dimenInt("SPIRIT_LEVEL_LED_SCREEN_LEFT_MARGIN"));
  const float top = mTiledBackgroundView->frame().origin.y + static_cast<float>(dimenInt("SPIRIT_LEVEL_LED_SCREEN_TOP_MARGIN"));
  mLedFrameView->setCenter({std::trunc(L + led.width / 2), std::trunc(top + led.height / 2)});

  if (animated) ui::View::commitAnimations();
}

void SpiritLevelView::onOrientationChanged() { rotateViewToOrientation(ui::Device::current().orientation(), true); }

void SpiritLevelView::animationDidStop(const std::string& identifier, bool, void*) {
  if (identifier == kRotateAnimation) mRotating = false;
}

void SpiritLevelView::setLockButtonImage() {
  setBackgroundImage(*mLockButton, loadImageWithName(LevelToolScreen::lockImageName(mIsLocked)));
}

void SpiritLevelView::onToogleLock() {
  if (soundEnabled()) playLockSound();
  mIsLocked = !mIsLocked;
  setLockButtonImage();
  if (mIsLocked) {
    stopAccelerometer();
  } else {
    startAccelerometer();
  }
}

void SpiritLevelView::touchesEnded(const ui::TouchSet& touches, const ui::Event&) {
  const ui::Touch* touch = touches.anyObject();
  if (touch && mLayoutView && touch->view() == mLayoutView.get()) onTouchUp(touch->locationInView(mLayoutView.get()));
}

void SpiritLevelView::onTouchUp(gfx::Point point) {
  if (!mLedFrameView->frame().contains(point)) return;
  if (soundEnabled()) playClickSound();
  const int unit = gGlobalInfo[kSettingSpiritLevelUnit].intValue();
  gGlobalInfo.set(kSettingSpiritLevelUnit, core::Value(unit < 3 ? unit + 1 : 0));
  updateFontSize();
  updateBubbleWithAngle2(-AccelerometerCore::to180(mLastAngles.angleOzy), AccelerometerCore::to180(mLastAngles.angleOzx),
                         AccelerometerCore::to180(mLastAngles.angleOxy));
}

void SpiritLevelView::showHelp() {
  hideHelp();
  LevelToolScreen::showHelp(*mLayoutView, buttons());
}

void SpiritLevelView::hideHelp() { TooltipView::removeTooltips(*this); }

void SpiritLevelView::onInfo() {
  if (soundEnabled()) playClickSound();
  if (auto shell = ToolShell::current()) shell->queueSwitchToSettingsFromTool(getController());
}

void SpiritLevelView::onMenu() {
  if (auto shell = ToolShell::current()) shell->showMenu();
}

void SpiritLevelView::updateSettingsChanged() {
  mFilter.setFilteringFactor(gGlobalInfo[kSettingSpiritLevelFilteringFactor].floatValue());
  loadSkin();
  getCalibrationSettings();
  updateFontSize();
}
