// The protractor's screen: the drawn dial, a needle turned about the pivot with a dashed line
// along it, an LED read-out of the angle in two units, menu, info, lock and swap, typed entry on
// the number pad, help bubbles, and the turn between the two landscape sides.
#include "LevelTools/ProtractorView.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "App/Dimens.h"
#include "App/EventNames.h"
#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "App/SoundEffects.h"
#include "App/ToolShell.h"
#include "Common/BorderGeometry.h"
#include "Common/Extensions/ButtonExtensions.h"
#include "Common/Extensions/ImageExtensions.h"
#include "Common/Extensions/ViewExtensions.h"
#include "Common/LedReadout.h"
#include "Common/LedScreenView.h"
#include "Common/LineView.h"
#include "Common/TooltipView.h"
#include "LevelTools/LandscapeTurn.h"
#include "LevelTools/ProtractorAngle.h"
#include "LevelTools/ProtractorDial.h"
#include "LevelTools/ProtractorUnit.h"
#include "LevelTools/TypedNumber.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Device.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Touch.h"

namespace {

constexpr gfx::Color kLedBlue = LedReadout::kTextColor;
constexpr double kPi = std::numbers::pi;

bool soundEnabled() { return gGlobalInfo[kGeneralSoundEnable].boolValue(); }

const char* unitKey(int row) { return row == 0 ? kSettingProtractorPrimaryUnit : kSettingProtractorSecondaryUnit; }

std::int64_t unitOfRow(int row) { return gGlobalInfo[unitKey(row)].integerValue(); }

// The needle and line pictures stand upright, so straight up (π/2) is no turn at all. Angle 0
// gives -π/2, lying to the left, and π gives +π/2, lying to the right.
gfx::AffineTransform needleTransform(float angle) {
  return gfx::AffineTransform::makeRotation(static_cast<double>(angle) - kPi / 2);
}

}  // namespace

// The observers' callbacks hold a bare this, so the subscriptions are dropped before the members
// go. The pad is told to forget its delegate for the same reason.
ProtractorView::~ProtractorView() {
  for (auto& o : mObservers) o = core::Subscription();
  if (mNumpadView) mNumpadView->setDelegate({});
}

void ProtractorView::initWithFrame(const gfx::Rect& frame) {
  BaseView::initWithFrame(frame);
  auto& center = core::NotificationCenter::defaultCenter();
  mObservers[0] = center.addObserver(kNotifyShowHelp, [this](const core::Notification&) { showHelp(); });
  mObservers[1] = center.addObserver(kNotifyHideHelp, [this](const core::Notification&) { hideHelp(); });
  mObservers[2] = center.addObserver(kNotifyCloseUnitPicker, [this](const core::Notification&) { updateSettingsChanged(); });
  mObservers[3] = center.addObserver(ui::Device::kOrientationDidChangeNotification,
                                     [this](const core::Notification&) { onOrientationChanged(); });
  setTile(true);
  setTag(kToolViewTag);
  // initInfo has to run before initSubviews, which reads mCurrentAngle for the needle and the
  // labels and mIsLocked for the lock button's picture. The turn comes last and without animation,
  // so the screen starts out already in landscape.
  initInfo();
  initSubviews();
  rotateViewToOrientation(core::DeviceOrientation::LandscapeLeft, false);
}

// Clamping on every read keeps a damaged setting from turning the needle out of the dial: a stored
// 5.0 reads as π, and NaN as straight up.
float ProtractorView::storedAngle() const {
  return ProtractorAngle::clamped(gGlobalInfo[kProtractorLastAngle].doubleValue());
}

void ProtractorView::initInfo() {
  // mCurrentAngle is the base from which a drag counts; mLastAngle is the raw angle at the last
  // crossing, against which the next one is measured. Both start from the stored angle. The lock
  // is not stored, so a new screen starts unlocked.
  mCurrentAngle = storedAngle();
  mLastAngle = mCurrentAngle;
  mIsLocked = false;
}

// Row 0 is the primary unit and row 1 the secondary; column 0 holds the unit text and column 1 the
// value. Other indexes give nullptr, but callers with fixed loops use the result unchecked, so the
// labels must exist before they run.
ui::Label* ProtractorView::label(int row, int column) const {
  if (row < 0 || row > 1 || column < 0 || column > 1) return nullptr;
  return mLabelArray[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)].get();
}

// The buttons are children of mLayoutView, so their frames share its coordinates with the needle,
// the tips and the touch points.
std::shared_ptr<ui::Button> ProtractorView::makeButton(const char* image, void (ProtractorView::*action)()) {
  auto button = makeTwoStateButton(loadImageWithName(image));
  button->addTarget(this, action, ui::ControlEvent::TouchUpInside);
  mLayoutView->addSubview(button);
  return button;
}

void ProtractorView::initSubviews() {
  mLayoutView = ui::make<ui::View>(bounds());
  mLayoutView->setBackgroundColor(gfx::Color::clear());
  mLayoutView->setClipsToBounds(true);
  addSubview(mLayoutView);
  const float W = mLayoutView->bounds().size.width;
  const float H = mLayoutView->bounds().size.height;

  // The dial.
  const gfx::Image dial = ProtractorDial::createProtractor(unitOfRow(0), unitOfRow(1));
  mProtractorView = ui::allocate<ui::ImageView>();
  mProtractorView->initWithImage(ui::StretchableImage(dial));
  mProtractorView->setFrame(gfx::Rect(0, 0, dial.size().width, dial.size().height));
  // Touches must land on mLayoutView itself, because layoutTouch ignores a touch that belongs to
  // another view. The pictures on top of it therefore let touches through.
  mProtractorView->setUserInteractionEnabled(false);
  mLayoutView->addSubview(mProtractorView);

  // The needle: the flat picture without its marker rows, stood up on its pivot end.
  const gfx::Image hand = loadImageWithName("protractor_hand.png");
  // Read from the uncut picture, since the cut below removes the rows that carry the markers.
  // needleTip later uses this as the distance from the pivot to the circle on the needle, and the
  // half height as the circle's radius.
  mHandCenterRadius = std::trunc(getNinePatchCapSizes(hand)[2]);
  mHandCircleRadius = hand.size().height / 2;
  const gfx::Image cut = imageInRect(hand, gfx::Rect(0, 1, hand.size().width, hand.size().height - 2));
  const gfx::Image turned = imageRotatedByDegrees(cut, 90);
  const float hw = turned.size().width, hh = turned.size().height;
  mHandView = ui::allocate<ui::ImageView>();
  mHandView->initWithImage(ui::StretchableImage(turned));
  mHandView->setUserInteractionEnabled(false);
  // The anchor at the bottom middle makes the needle turn about its pivot end. It is set before
  // the frame, so the frame puts that end at (W / 2, H), and the turn is applied last, to a needle
  // that is already in place.
  mHandView->layer().setAnchorPoint({0.5f, 1.0f});
  mHandView->setFrame(gfx::Rect(W / 2 - hw / 2, H - hh, hw, hh));
  mLayoutView->addSubview(mHandView);
  mHandView->setTransform(needleTransform(mCurrentAngle));

  // The dashed line, long enough to reach a top corner from the pivot.
  const double sw = gScreenHeight / 2.0, sh = gScreenWidth;
  // The diagonal of half the landscape picture. For a 320 by 480 screen that is the root of 240² +
  // 320², so 400.
  const float L = static_cast<float>(std::sqrt(sw * sw + sh * sh));
  mLineView = ui::make<LineView>(gfx::Rect(0, 0, 3, L));
  mLineView->layer().setAnchorPoint({0.5f, 1.0f});
  mLineView->setFrame(gfx::Rect(W / 2 - 1.5f, H - L, 3, L));
  mLayoutView->addSubview(mLineView);
  mLineView->setTransform(needleTransform(mCurrentAngle));
  // The line lies right under the needle: a finger (or a mouse) taking the needle must reach the
  // dial, not stop on the line.
  mLineView->setUserInteractionEnabled(false);
  bringToFront(*mHandView);
  mLineView->setHidden(!gGlobalInfo[kSettingProtractorShowHandLine].boolValue());

  // The LED screen and its two rows.
  const gfx::Image hole = loadImageWithName("led_screen_hole_small_ninepatch.png");
  mLedFrameView = ui::make<LedScreenView>(gfx::Rect(static_cast<float>(dimenInt("PROTRACTOR_LED_SCREEN_LEFT_MARGIN")),
                                                    static_cast<float>(dimenInt("PROTRACTOR_LED_SCREEN_TOP_MARGIN")),
                                                    3.5f * hole.size().width, 2 * hole.size().height));
  mLedFrameView->setUserInteractionEnabled(false);
  mLayoutView->addSubview(mLedFrameView);

  const float valueSize = static_cast<float>(dimenInt("PROTRACTOR_LED_VALUE_FONT_SIZE"));
  const float unitSize = static_cast<float>(dimenInt("PROTRACTOR_LED_UNIT_FONT_SIZE"));
  const gfx::Size vs = LedReadout::font(valueSize).measure("X"), us = LedReadout::font(unitSize).measure("X");
  const auto insets = mLedFrameView->getContentSizes();
  // The content inset of the LED frame, taken off twice in the gap below, once for the top and
  // once for the bottom.
  const float c = insets ? std::trunc((*insets)[1]) : 0;
  // Two rows leave three equal gaps: above, between and below. With a height of 100, an inset of 8
  // and rows of 30, the gap is (100 - 16 - 60) / 3 = 8, and the value rows start at 16 and 54.
  const float gap = (mLedFrameView->bounds().size.height - 2 * c - 2 * vs.height) / 3;
  for (int r = 0; r < 2; ++r) {
    for (int k = 0; k < 2; ++k) {
      const gfx::Size s = k == 0 ? us : vs;
      // Unit labels sit 2 points lower than the values.
      const float y = c + gap + static_cast<float>(r) * (gap + vs.height) + (k == 0 ? 2.0f : 0.0f);
      // The x of 0 and the width of one "X" are only placeholders: layoutLabels fits each label to
      // its text and places it from the right. The y set here is the part that stays.
      auto l = LedReadout::makeLabel(k == 0 ? unitSize : valueSize, gfx::TextAlignment::Left,
                                     gfx::Rect(0, y, s.width, s.height));
      l->setNumberOfLines(0);
      mLedFrameView->addSubview(l);
      mLabelArray[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)] = l;
    }
  }
  // Needs all four labels in mLabelArray, since it reaches them without a null check. The texts
  // follow, and updateToLabelsRad lays the rows out again for their real widths.
  updateFontSize();
  updateToLabelsRad(mCurrentAngle, std::fabs(ProtractorAngle::kPi - mCurrentAngle));

  // The buttons: menu, info and lock at the top right, swap over the pivot.
  const float s = static_cast<float>(dimenInt("GENERAL_BUTTON_SPACE"));
  const float m = static_cast<float>(dimenInt("GENERAL_BUTTON_VMARGIN"));
  mMenuButton = makeButton("button_menu.png", &ProtractorView::onMenu);
  mInfoButton = makeButton("button_info.png", &ProtractorView::onInfo);
  mInfoButton->setTag(kInfoButtonTag);
  mLockButton = makeButton(mIsLocked ? "button_lock.png" : "button_unlock.png", &ProtractorView::onToogleLock);
  mSwitchButton = makeButton("button_swap.png", &ProtractorView::onSwitch);
  const float bw = mMenuButton->bounds().size.width;
  // Places count from the right edge in steps of space plus width. With W = 480, a space of 10 and
  // buttons 40 wide, the left edges are 430, 380 and 330; the even spacing relies on the three
  // pictures being equally wide.
  setPos(*mMenuButton, {W - (s + bw), m});
  setPos(*mInfoButton, {W - 2 * (s + mInfoButton->bounds().size.width), m});
  setPos(*mLockButton, {W - 3 * (s + mLockButton->bounds().size.width), m});
  const gfx::Size sw2 = mSwitchButton->bounds().size;
  setPos(*mSwitchButton, {(W - sw2.width) / 2, H - sw2.height});

  // Back to front: line, dial, needle, LED, buttons. The line shows through the clear disc.
  mLayoutView->insertSubviewAbove(mProtractorView, mLineView.get());

  // Help comes last because the tips are placed from the frames of the buttons and the LED.
  if (gGlobalInfo[kGeneralShowHelp].boolValue()) showHelp();
}

// ---- angle ----

float ProtractorView::calculateAngleFromPoint(gfx::Point point) const {
  const auto a = ProtractorAngle::fromPoint(point, mLayoutView->bounds().size);
  // NaN stands for a point that has no angle, so callers must test for it: it compares false with
  // everything, itself included.
  return a ? *a : std::numeric_limits<float>::quiet_NaN();
}

void ProtractorView::onTouchDown(gfx::Point point) {
  // Cleared even when locked, so a tap on a locked tool is still seen as a tap in onTouchUp and
  // can toggle the line or change a unit. The lock only stops drags.
  mIsMoved = false;
  mHasDownPoint = false;
  if (mIsLocked) return;
  mDownPoint = point;
  mCurrentPoint = point;
  // A drag that starts on the pivot has no starting angle; the flag stays false and the whole drag
  // is ignored.
  mHasDownPoint = ProtractorAngle::fromPoint(point, mLayoutView->bounds().size).has_value();
}

void ProtractorView::onTouchMove(gfx::Point point) {
  // Set before the lock is checked, so a drag over a locked tool does not count as a tap on
  // release.
  mIsMoved = true;
  if (mIsLocked || !mHasDownPoint) return;
  // A point without an angle (on the pivot, straight below it) moves nothing.
  const auto raw = ProtractorAngle::rawAngle(mCurrentAngle, mDownPoint, point, mLayoutView->bounds().size);
  if (!raw) return;
  // Keeps the last point that had an angle, which onTouchUp uses to finish the drag even when the
  // finger lifts on the pivot.
  mCurrentPoint = point;
  // mCurrentAngle stays fixed during the drag and each move is measured from the point of touch,
  // so rounding does not pile up. With a base of 1.0, a touch at 0.8 and the finger now at 1.1,
  // the raw angle is 1.3. The settings are read anew on each move.
  const ProtractorDragStep step = ProtractorAngle::step(*raw, mLastAngle, ProtractorSnapSettings::read(gGlobalInfo));
  if (step.crossed) {
    // The raw angle is kept, not the snapped one that is shown, so the next crossing is measured
    // from where the finger really was.
    mLastAngle = *raw;
    if (soundEnabled()) playTickSound(0.1f);
  }
  // Empty while snapping is on and no step was crossed: the needle then rests on its last step and
  // nothing is stored.
  if (step.shown) {
    showAngle(*step.shown);
    gGlobalInfo.set(kProtractorLastAngle, core::Value::real32(*step.shown));
  }
  if (gGlobalInfo[kGeneralShowHelp].boolValue()) relayoutHelp();
}

// Ends a drag by moving the base angle, or else treats the touch as a tap. The needle is tested
// first, then the two values, the two unit areas and the open pad; a tap that hits none of them
// closes the pad and commits the edit.
void ProtractorView::onTouchUp(gfx::Point point) {
  if (mIsMoved) {
    if (mIsLocked || !mHasDownPoint) return;
    // The raw angle, not the snapped one: the next drag goes on from where the finger left.
    if (const auto raw = ProtractorAngle::rawAngle(mCurrentAngle, mDownPoint, mCurrentPoint, mLayoutView->bounds().size)) {
      mCurrentAngle = *raw;
    }
    return;
  }
  // A tap: the first area that holds the point wins.
  if (mHandView->frame().contains(point)) {
    mLineView->setHidden(!mLineView->isHidden());
    // The setting says "shown", the view says "hidden", so the new state is negated after the
    // flip.
    gGlobalInfo.set(kSettingProtractorShowHandLine, core::Value(!mLineView->isHidden()));
    if (soundEnabled()) playTickSound(1.0f);
    return;
  }
  for (int row = 0; row < 2; ++row) {
    if (labelFrame(row, 1).contains(point)) {
      // Set before beginEditting, which uses it to pick the row. If the pad is already open,
      // showNumpadView changes nothing and just the edited row moves.
      mEditPrimary = row == 0;
      showNumpadView();
      beginEditting();
      return;
    }
  }
  const gfx::Rect primaryUnit = labelFrame(0, 0), secondaryUnit = labelFrame(1, 0);
  // The small unit label gets a larger target, one label width to the left and one height up. A
  // label at (200, 30) of 40 by 20 answers from 160 to 240 across and from 10 to 50 down. The
  // secondary area grows downwards instead, to keep clear of the primary row.
  const gfx::Rect primaryArea(primaryUnit.minX() - primaryUnit.size.width, primaryUnit.minY() - primaryUnit.size.height,
                              2 * primaryUnit.size.width, 2 * primaryUnit.size.height);
  const gfx::Rect secondaryArea(secondaryUnit.minX() - secondaryUnit.size.width, secondaryUnit.minY(),
                                2 * secondaryUnit.size.width, 2 * secondaryUnit.size.height);
  if (primaryArea.contains(point)) {
    cycleUnit(kSettingProtractorPrimaryUnit);
    return;
  }
  if (secondaryArea.contains(point)) {
    cycleUnit(kSettingProtractorSecondaryUnit);
    return;
  }
  // A tap within the pad's frame is not a tap outside, so it must not end the edit.
  if (mNumpadView && mNumpadView->frame().contains(point)) return;
  if (hideNumpadView()) endEditing();
}

gfx::Rect ProtractorView::labelFrame(int row, int column) const {
  ui::Label* l = label(row, column);
  // The labels live in the LED frame, while touch points are in mLayoutView's coordinates; without
  // the conversion the hit tests would be off by the LED's position.
  return l ? mLedFrameView->convertRectToView(l->frame(), mLayoutView.get()) : gfx::Rect::zero();
}

void ProtractorView::cycleUnit(const char* key) {
  // Stored before updateSettingsChanged, which reads the units back from the settings to draw the
  // dial and the labels.
  gGlobalInfo.set(key, core::Value(static_cast<long>(ProtractorUnit::nextUnit(gGlobalInfo[key].integerValue()))));
  updateSettingsChanged();
  if (soundEnabled()) playClickSound();
}

void ProtractorView::appendString(const std::string& key, std::string& text) {
  // The limits follow the unit of the row being edited, so the same keys can be accepted in one
  // row and refused in the other.
  TypedNumber::append(ProtractorUnit::typingRules(unitOfRow(mEditPrimary ? 0 : 1)), key, text, mFirstInput);
}

// Turns the typed text into the new angle. Typing 270 in a degree row is cut to 180 and stored as
// π. The labels change at once, while the needle and the line sweep there in an animation that
// starts from wherever they are.
void ProtractorView::endEditingAngle() {
  const float typed = TypedNumber::value(mEditText);
  mEditText.clear();
  const float angle = ProtractorUnit::committedAngle(unitOfRow(mEditPrimary ? 0 : 1), typed);
  mCurrentAngle = angle;
  gGlobalInfo.set(kProtractorLastAngle, core::Value::real32(angle));
  updateToLabelsRad(angle, std::fabs(ProtractorAngle::kPi - angle));
  ui::View::beginAnimations(kTurnNeedleAnimation);
  ui::View::setAnimationDuration(kNeedleDuration);
  ui::View::setAnimationBeginsFromCurrentState(true);
  turnNeedle(angle);
  ui::View::commitAnimations();
}

void ProtractorView::onSwitch() {
  if (soundEnabled()) playTickSound(1.0f);
  // Both units are copied before either is written; otherwise the second write would read the
  // first one's result and both rows would show the same unit.
  const core::Value primary(gGlobalInfo[kSettingProtractorPrimaryUnit].integerValue());
  const core::Value secondary(gGlobalInfo[kSettingProtractorSecondaryUnit].integerValue());
  gGlobalInfo.set(kSettingProtractorPrimaryUnit, secondary);
  gGlobalInfo.set(kSettingProtractorSecondaryUnit, primary);
  updateSettingsChanged();
}

void ProtractorView::turnNeedle(float angle) {
  // Needle and line have the same anchor and the same pivot, so one transform keeps them in line.
  // They must be turned together.
  mHandView->setTransform(needleTransform(angle));
  mLineView->setTransform(needleTransform(angle));
}

void ProtractorView::showAngle(float angle) {
  updateToLabelsRad(angle, std::fabs(ProtractorAngle::kPi - angle));
  turnNeedle(angle);
}

// ---- screen ----

void ProtractorView::updateSettingsChanged() {
  const gfx::Image dial = ProtractorDial::createProtractor(unitOfRow(0), unitOfRow(1));
  mProtractorView->setImage(ui::StretchableImage(dial));
  // The drag base returns from the finger's raw angle to the stored, shown one. The needle needs
  // no turn here, because the code that turns it also stores the same angle.
  mCurrentAngle = storedAngle();
  mLastAngle = mCurrentAngle;
  updateFontSize();
  updateToLabelsRad(mCurrentAngle, std::fabs(ProtractorAngle::kPi - mCurrentAngle));
}

// The second argument is ignored: both rows show the same angle, each in its own unit.
void ProtractorView::updateToLabelsRad(float angle, float) {
  for (int row = 0; row < 2; ++row) {
    const std::int64_t unit = unitOfRow(row);
    // For an index that is no unit the old unit text stays, but the value is blanked.
    if (const auto text = ProtractorUnit::ledText(unit)) label(row, 0)->setText(*text);
    label(row, 1)->setText(ProtractorUnit::valueText(unit, angle).value_or(""));
  }
  layoutLabels();
}

void ProtractorView::layoutLabels() {
  const auto insets = mLedFrameView->getContentSizes();
  const float right = insets ? std::trunc((*insets)[3]) : 0;
  const float ledWidth = mLedFrameView->bounds().size.width;
  for (int row = 0; row < 2; ++row) {
    ui::Label& unit = *label(row, 0);
    ui::Label& value = *label(row, 1);
    // Fitted as within a width of 500, in one change: a label whose size stays keeps its glow.
    for (ui::Label* l : {&unit, &value}) {
      const gfx::Size fit = l->sizeThatFits({500, l->bounds().size.height});
      gfx::Rect f = l->frame();
      f.size = fit;
      l->setFrame(f);
    }
    // Laid out from right to left, the unit first because the value hangs on its left edge. With
    // an LED 200 wide and an inset of 10, the unit ends at 188; if it is 30 wide it starts at 158,
    // and the value ends at 155.
    setRight(unit, ledWidth - right - 2);
    setRight(value, unit.frame().minX() - 3);
  }
}

void ProtractorView::updateFontSize() {
  for (int row = 0; row < 2; ++row) {
    const std::int64_t unit = unitOfRow(row);
    const bool small = unit == ProtractorUnit::kRadian || unit == ProtractorUnit::kGradian ||
                       unit == ProtractorUnit::kRevolution;
    // Radian, gradian and revolution have word-like unit texts and take the small size; degree,
    // and any index that is no unit, takes the other.
    const char* key = small ? "SURFACE_LEVEL_LED_UNIT_SMALL_FONT_SIZE" : "SURFACE_LEVEL_LED_UNIT_FONT_SIZE";
    label(row, 0)->setFont(LedReadout::font(static_cast<float>(dimenInt(key))));
  }
  layoutLabels();
}

void ProtractorView::onMenu() {
  if (auto shell = ToolShell::current()) shell->showMenu();
}

void ProtractorView::onInfo() {
  if (soundEnabled()) playClickSound();
  if (auto shell = ToolShell::current()) shell->queueSwitchToSettingsFromTool(getController());
}

void ProtractorView::onToogleLock() {
  if (soundEnabled()) playLockSound();
  // Chosen while mIsLocked still holds the old state, so the picture is the one for the state
  // about to begin. Flipping first would swap the pictures.
  setBackgroundImage(*mLockButton, loadImageWithName(mIsLocked ? "button_unlock.png" : "button_lock.png"));
  mIsLocked = !mIsLocked;
}

// ---- help ----

std::pair<std::int32_t, gfx::Point> ProtractorView::needleTip(float angle) const {
  const double W = mLayoutView->bounds().size.width, H = mLayoutView->bounds().size.height;
  const double a = angle;
  // The centre of the circle on the needle. With a 480 by 320 layout, a radius of 200 and 45°, it
  // is (98, 178) after truncation.
  const float x0 = static_cast<float>(std::trunc(W / 2 - mHandCenterRadius * std::cos(a)));
  const float y0 = static_cast<float>(std::trunc(H - mHandCenterRadius * std::sin(a)));
  const float rho = mHandCircleRadius;
  const double degrees = a * 180 / kPi;
  // The bubble's anchor side depends on the slant. Near either end of the dial the tip sits above
  // the circle, from 30° up to 90° at its right edge, and from 90° up to 150° at its left edge.
  if (degrees < 30 || degrees >= 150) return {kBorderAnchorBottom, {x0, y0 - rho}};
  if (degrees < 90) return {kBorderAnchorLeft, {x0 + rho, y0}};
  return {kBorderAnchorRight, {x0 - rho, y0}};
}

std::pair<std::int32_t, gfx::Point> ProtractorView::swapTip(bool rightSide) const {
  const gfx::Rect f = mSwitchButton->frame();
  if (rightSide) return {kBorderAnchorLeft, {f.maxX(), f.midY()}};
  return {kBorderAnchorRight, {f.minX(), f.midY()}};
}

std::shared_ptr<TooltipView> ProtractorView::addTip(int tag, const char* text, std::pair<std::int32_t, gfx::Point> where) {
  auto tooltip = ui::allocate<TooltipView>();
  tooltip->initWithMessage(text, where.first, 0.5f, where.second);
  // The tag is how tip() finds the bubble again. hideHelp clears one run of tags from
  // kFirstTooltipTag on, so a new bubble needs a tag within that run.
  tooltip->setTag(tag);
  mLayoutView->addSubview(tooltip);
  return tooltip;
}

TooltipView* ProtractorView::tip(int tag) const {
  for (const auto& v : mLayoutView->subviews()) {
    if (v->tag() == tag) {
      // The cast skips a view of another kind that happens to carry the same tag.
      if (auto* t = dynamic_cast<TooltipView*>(v.get())) return t;
    }
  }
  return nullptr;
}

namespace {
constexpr const char* kNeedleText = "Tap to show/hide\nthe dashed line.\nDrag to change\nthe angle";
constexpr const char* kSwapText = "Tap to swap\nbetween 2 units";
}  // namespace

void ProtractorView::showHelp() {
  // Old bubbles go first, so a second help request does not stack duplicates.
  hideHelp();
  const float a = mCurrentAngle;
  addTip(kNeedleTipTag, kNeedleText, needleTip(a));
  // The swap tip goes to the side away from the needle: up to 90° the needle leans left, so the
  // tip stands on the right.
  addTip(kSwapTipTag, kSwapText, swapTip(static_cast<double>(a) * 180 / kPi <= 90));
  const gfx::Rect lock = mLockButton->frame(), info = mInfoButton->frame(), led = mLedFrameView->frame();
  addTip(9983, "Tap to lock or\nunlock the tool", {kBorderAnchorRight, {lock.minX(), lock.midY()}});
  addTip(9984, "Tap for info\n& settings", {kBorderAnchorTop, {info.midX(), info.maxY()}});
  addTip(9985, "Tap to show keyboard\nfor manual input", {kBorderAnchorTop, {led.midX(), led.maxY()}});
  if (mNumpadView) bringToFront(*mNumpadView);
}

void ProtractorView::hideHelp() {
  for (int tag = kFirstTooltipTag; tag < kFirstTooltipTag + kTooltipTagCount; ++tag) {
    while (TooltipView* t = tip(tag)) t->removeFromSuperview();
  }
}

void ProtractorView::relayoutHelp() {
  // Uses the stored angle, because mCurrentAngle does not move until the drag ends.
  const float a = storedAngle();
  const double degrees = static_cast<double>(a) * 180 / kPi;
  if (TooltipView* swap = tip(kSwapTipTag)) {
    // The limits of 50° and 130° leave a band in which the tip stays where it is, so it does not
    // flicker around 90°. A tip on the right stays there until the needle reaches 130°, and then
    // returns only at 50° or less.
    if (swap->getAnchorType() == kBorderAnchorRight && degrees <= 50) {
      swap->removeFromSuperview();
      addTip(kSwapTipTag, kSwapText, swapTip(true));
    } else if (swap->getAnchorType() == kBorderAnchorLeft && degrees >= 130) {
      swap->removeFromSuperview();
      addTip(kSwapTipTag, kSwapText, swapTip(false));
    }
  }
  if (TooltipView* needle = tip(kNeedleTipTag)) {
    const auto where = needleTip(a);
    // A bubble with the right anchor side is just moved. The side is given when a bubble is made,
    // so another side needs a new one.
    if (needle->getAnchorType() == where.first) {
      needle->setAnchorPosition(where.second);
    } else {
      needle->removeFromSuperview();
      addTip(kNeedleTipTag, kNeedleText, where);
    }
  }
}

// ---- number pad ----

bool ProtractorView::showNumpadView() {
  // The pad counts as present until numpadDidClosed, so none is made while the old one is still
  // closing.
  if (mNumpadView) return false;
  const gfx::Image background = loadImageWithName(ProtractorDial::kBackground);
  auto pad = ui::allocate<NumpadView>();
  // The pad takes the full width of the layout and the height of the dial's background, which is
  // loaded here just for its size.
  pad->initWithMode(1, static_cast<int>(mLayoutView->bounds().size.width), static_cast<int>(background.size().height), 0, 0);
  // A weak link, since this screen already holds the pad; a strong one would keep both alive.
  pad->setDelegate(weakAs<NumpadViewDelegate>());
  pad->setTransitionDirection(0);
  mLayoutView->addSubview(pad);
  mNumpadView = pad;
  pad->show();
  return true;
}

// False without a pad, otherwise the pad's own answer. Callers commit the edit only on true.
bool ProtractorView::hideNumpadView() { return mNumpadView ? mNumpadView->hide() : false; }

void ProtractorView::setEditColors() {
  // Both rows are set each time, so moving the edit to the other row also clears the highlight of
  // the first.
  for (int row = 0; row < 2; ++row) {
    const bool edited = mEditing && (row == 0) == mEditPrimary;
    label(row, 1)->setBackgroundColor(edited ? kLedBlue : gfx::Color::clear());
    label(row, 1)->setTextColor(edited ? gfx::Color::white() : kLedBlue);
  }
}

void ProtractorView::beginEditting() {
  mFirstInput = true;
  mEditing = true;
  ui::Label* edited = label(mEditPrimary ? 0 : 1, 1);
  // The edit starts from the text on show. Ending it without a key commits that rounded text:
  // 1.2345 rad, shown as 1.23, becomes 1.23.
  mEditText = edited->text();
  edited->setText(mEditText);
  setEditColors();
}

void ProtractorView::endEditing() {
  if (!mEditing) return;
  // Cleared before the colours are set, so both rows go back to normal, and the check above keeps
  // an edit from being committed twice. relayoutHelp comes last because it reads the angle that
  // endEditingAngle stores.
  mEditing = false;
  setEditColors();
  endEditingAngle();
  relayoutHelp();
}

void ProtractorView::numpad(NumpadView&, const std::string& keycode) {
  // Keys reaching a pad that is already on its way out belong to no edit.
  if (keycode.empty() || !mEditing) return;
  if (keycode == "Done") {
    if (hideNumpadView()) endEditing();
    return;
  }
  if (keycode == "C") {
    // Empties the text but keeps the edit going; ending it now would commit whatever an empty text
    // reads as.
    mEditText.clear();
  } else {
    appendString(keycode, mEditText);
  }
  label(mEditPrimary ? 0 : 1, 1)->setText(mEditText);
  // The value hangs from its right edge, so each key that changes its width needs a new layout.
  layoutLabels();
}

void ProtractorView::numpadDidClosed() {
  if (!mNumpadView) return;
  mNumpadView->removeFromSuperview();
  // Dropping the pointer is what lets showNumpadView make the next pad.
  mNumpadView.reset();
}

// ---- turning ----

void ProtractorView::rotateViewToOrientation(core::DeviceOrientation orientation, bool animated) {
  const auto turn = LandscapeTurn::transform(orientation);
  // An orientation that has no turn leaves the screen as it stands.
  if (!turn) return;
  if (animated) {
    ui::View::beginAnimations(kRotateAnimation);
    ui::View::setAnimationBeginsFromCurrentState(true);
    ui::View::setAnimationDuration(kRotateDuration);
  }
  mViewOrientation = orientation;
  setTransform(*turn);
  if (animated) ui::View::commitAnimations();
}

void ProtractorView::onOrientationChanged() { rotateViewToOrientation(ui::Device::current().orientation(), true); }

// ---- touches ----

namespace {
const ui::Touch* layoutTouch(const ui::TouchSet& touches, const ui::View* layout) {
  const ui::Touch* touch = touches.anyObject();
  // Touches on the buttons or the number pad belong to those views and are dropped here, so
  // pressing a button never moves the needle.
  return touch && layout && touch->view() == layout ? touch : nullptr;
}
}  // namespace

void ProtractorView::touchesBegan(const ui::TouchSet& touches, const ui::Event&) {
  // The location is taken in mLayoutView, the space of the dial's bounds and the child frames, so
  // the hit tests hold whichever way the screen is turned.
  if (const ui::Touch* t = layoutTouch(touches, mLayoutView.get())) onTouchDown(t->locationInView(mLayoutView.get()));
}

void ProtractorView::touchesMoved(const ui::TouchSet& touches, const ui::Event&) {
  if (const ui::Touch* t = layoutTouch(touches, mLayoutView.get())) onTouchMove(t->locationInView(mLayoutView.get()));
}

void ProtractorView::touchesEnded(const ui::TouchSet& touches, const ui::Event&) {
  if (const ui::Touch* t = layoutTouch(touches, mLayoutView.get())) onTouchUp(t->locationInView(mLayoutView.get()));
}
