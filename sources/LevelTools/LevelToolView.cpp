// What the bubble levels' screens share: the accelerometer with its filter and the proximity beep,
// the four corner buttons with lock, info and menu, the bar across the screen, the help bubbles,
// the observers, and the turn to a landscape side.
#include "LevelTools/LevelToolView.h"

#include <cmath>
#include <numbers>

#include "App/Dimens.h"
#include "App/EventNames.h"
#include "App/GlobalInfo.h"
#include "App/ToolShell.h"
#include "App/SettingsKeys.h"
#include "App/SoundEffects.h"
#include "Common/AccelerometerCore.h"
#include "Common/Extensions/ButtonExtensions.h"
#include "Common/Extensions/ImageExtensions.h"
#include "Common/TooltipView.h"
#include "LevelTools/AccelerometerToolBeep.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Device.h"
#include "Platform/UI/ImageView.h"

namespace {

// Read from the settings at each call, so a change of the switch counts from the next sound on.
bool soundEnabled() { return gGlobalInfo[kGeneralSoundEnable].boolValue(); }

}  // namespace

// The tool drives the view through these two callbacks: one takes each sample, the other answers a
// beep timer with the ratio that sets the next interval. The sample goes through a virtual call,
// so a level can override its handling.
LevelToolView::LevelToolView()
    : mTool([this](double x, double y, double z) { outputAccelerationData(x, y, z); }, [this] { return timerFired(); }) {}

// Both sources of callbacks are stopped while the members they use still exist.
LevelToolView::~LevelToolView() {
  mTool.stopAccelerometer();
  mTool.stopTimer();
}

void LevelToolView::initWithFrame(const gfx::Rect& frame) {
  BaseView::initWithFrame(frame);

  auto& center = core::NotificationCenter::defaultCenter();
  // The array has exactly one slot for each of these five subscriptions; another observer needs a
  // larger array.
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

  // The level's fields come before its subviews, and both before the turn below, which moves the
  // layout view, the buttons and the bar.
  initInfo();
  initSubviews();

  // A level without a key skips the stored turn. A stored side that is not a landscape one is
  // passed on as Unknown, which leaves the choice to the level's own rotateViewToOrientation.
  if (const char* key = lastOrientationKey()) {
    const core::DeviceOrientation side = core::deviceOrientationFromNumber(gGlobalInfo[key].integerValue());
    rotateViewToOrientation(core::isLandscape(side) ? side : core::DeviceOrientation::Unknown, false);
  }
  // After the turn, so the bubbles point at the buttons where the turn has put them.
  if (gGlobalInfo[kGeneralShowHelp].boolValue()) showHelp();

  // Started last, because a sample or a beep calls into the level's updateBubble or bubbleRadius,
  // which should find the screen built.
  initAccelerometer();
  mTool.startBeepChain();
}

// ---- measurement ----

void LevelToolView::initAccelerometer() { mTool.initAccelerometer(); }

void LevelToolView::startAccelerometer() { mTool.startAccelerometer(); }

void LevelToolView::stopAccelerometer() { mTool.stopAccelerometer(); }

float LevelToolView::getAngleWithAcceleration(double x, double y, double z, int axis) {
  return mFilter.getAngleWithAcceleration(x, y, z, axis);
}

// The angles are kept before the bubble moves, so redrawFromLastAngles can repeat the update
// without a new sample.
void LevelToolView::outputAccelerationData(double x, double y, double z) {
  mLastAngles = mFilter.outputAccelerationData(x, y, z);
  updateBubble(mLastAngles.a, mLastAngles.b, mLastAngles.c);
}

// Leaves the filter alone, so a redraw does not advance the smoothing. Mind the order: the first
// angle is the negated Ozy, the second Ozx and the third Oxy.
void LevelToolView::redrawFromLastAngles() {
  updateBubble(-AccelerometerCore::to180(mLastAngles.angleOzy), AccelerometerCore::to180(mLastAngles.angleOzx),
               AccelerometerCore::to180(mLastAngles.angleOxy));
}

// The ratio is worked out and returned even when no beep is played, since the next interval
// depends on it. The chain thus keeps its pace while the sound is off.
float LevelToolView::timerFired() {
  const float r = AccelerometerToolBeep::ratio(mR, bubbleRadius());
  if (AccelerometerToolBeep::isAudible(gCurrentTool, mIsLocked, soundEnabled())) {
    playBeepSound(static_cast<float>(AccelerometerToolBeep::volume(r)));
  }
  return r;
}

void LevelToolView::stopTimer() { mTool.stopTimer(); }

void LevelToolView::pause() { mTool.pause(); }

// A locked level keeps its readings stopped, so the lock button stays true.
void LevelToolView::resume() { mTool.resume(mIsLocked); }

// ---- screen ----

LevelToolButtons LevelToolView::buttons() const { return {mMenuButton, mInfoButton, mCalibrateButton, mLockButton}; }

// Call this before turnTo, buttons() or showHelp are used, as they rely on the views made here.
void LevelToolView::initLayoutButtonsAndStrip(const char* stripeOffsetKey) {
  mLayoutView = ui::make<ui::View>(bounds());
  mLayoutView->setBackgroundColor(gfx::Color::clear());
  // The bar is as long as the screen's long side, so in an upright layout its ends must be cut
  // off.
  mLayoutView->setClipsToBounds(true);
  addSubview(mLayoutView);

  mMenuButton = LevelToolScreen::makeButton(*mLayoutView, "button_menu.png", this, &LevelToolView::onMenu);
  mInfoButton = LevelToolScreen::makeButton(*mLayoutView, "button_info.png", this, &LevelToolView::onInfo);
  mInfoButton->setTag(kInfoButtonTag);
  mCalibrateButton =
      LevelToolScreen::makeButton(*mLayoutView, "button_calibration.png", this, &LevelToolView::onCalibrate);
  mLockButton = LevelToolScreen::makeButton(*mLayoutView, LevelToolScreen::lockImageName(mIsLocked), this,
                                            &LevelToolView::onToogleLock);
  // Needs all four buttons made, with the sizes their pictures gave them. A later turn places them
  // again by their centres.
  LevelToolScreen::placeButtons(buttons(), mLayoutView->bounds().size.width, mLayoutView->bounds().size.height);

  LevelToolStrip parts = LevelToolScreen::makeStrip(*mLayoutView, stripeOffsetKey);
  mTiledBackgroundView = parts.strip;
  mDitchView = parts.ditch;
  mBaseRimView = parts.rim;
  mUpperStripeHolesView = parts.upperHoles;
  mLowerStripeHolesView = parts.lowerHoles;
}

bool LevelToolView::turnTo(core::DeviceOrientation orientation) {
  if (!core::isLandscape(orientation)) return false;
  // The sides are swapped because the view is then turned by a quarter: on a 320 × 480 screen the
  // bounds become 480 × 320, which once turned cover the upright screen again.
  setBounds(gfx::Rect(0, 0, static_cast<float>(gScreenHeight), static_cast<float>(gScreenWidth)));
  // The transform is replaced, not added to, so going from one landscape side to the other does
  // not pile up turns.
  setTransform(gfx::AffineTransform::makeRotation(
      orientation == core::DeviceOrientation::LandscapeLeft ? std::numbers::pi / 2 : -std::numbers::pi / 2));
  mViewOrientation = orientation;
  // initWithFrame reads this number back to restore the side at the next construction.
  if (const char* key = lastOrientationKey()) gGlobalInfo.set(key, core::Value(static_cast<long>(core::toNumber(orientation))));
  setNeedsDisplay();

  const float W = bounds().size.width, H = bounds().size.height;
  mLayoutView->setFrame(bounds());
  LevelToolScreen::centreButtons(buttons(), W, H);
  // Only the centre changes: the bar already has the long side's length, and its groove, rim and
  // holes move with it.
  mTiledBackgroundView->setCenter({std::round(W / 2), std::round(H / 2)});
  return true;
}

// The device may report a side that is not landscape; turnTo refuses such a side and changes
// nothing.
void LevelToolView::onOrientationChanged() { rotateViewToOrientation(ui::Device::current().orientation(), true); }

// Locking stops the samples but not the beep chain; timerFired hands the lock state to isAudible
// instead. The picture comes from the virtual lockImageName, so a level can supply its own.
void LevelToolView::onToogleLock() {
  if (soundEnabled()) playLockSound();
  mIsLocked = !mIsLocked;
  setBackgroundImage(*mLockButton, loadImageWithName(lockImageName(mIsLocked)));
  if (mIsLocked) {
    stopAccelerometer();
  } else {
    startAccelerometer();
  }
}

// A touch that began on a button or another view taking touches is not forwarded. The point is
// given in the layout view's own coordinates, so it stays right after a turn.
void LevelToolView::touchesEnded(const ui::TouchSet& touches, const ui::Event&) {
  const ui::Touch* touch = touches.anyObject();
  if (touch && mLayoutView && touch->view() == mLayoutView.get()) onTouchUp(touch->locationInView(mLayoutView.get()));
}

// Units run 0, 1, 2, 3 and back to 0; a stored 7 also becomes 0. This only stores the unit, so the
// caller must see to the redraw.
void LevelToolView::cycleUnit(const char* unitKey) {
  if (soundEnabled()) playClickSound();
  const int unit = gGlobalInfo[unitKey].intValue();
  gGlobalInfo.set(unitKey, core::Value(unit < 3 ? unit + 1 : 0));
}

// Old bubbles go first, so a repeated request does not stack a second set.
void LevelToolView::showHelp() {
  hideHelp();
  LevelToolScreen::showHelp(*mLayoutView, buttons());
}

void LevelToolView::hideHelp() { TooltipView::removeTooltips(*this); }

// The click sounds even when there is no current shell to switch to the settings.
void LevelToolView::onInfo() {
  if (soundEnabled()) playClickSound();
  if (auto shell = ToolShell::current()) shell->queueSwitchToSettingsFromTool(getController());
}

void LevelToolView::onMenu() {
  if (auto shell = ToolShell::current()) shell->showMenu();
}
