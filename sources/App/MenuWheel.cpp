// The wheel's touches, snap and tap-turn phases. The face turns by the angle, the gear against it;
// every change of angle or item is announced to the LED ring with kNotifyRotateSubMenuWheel.
#include "App/MenuWheel.h"

#include "App/EventNames.h"
#include "App/GlobalInfo.h"
#include "App/MenuWheelGeometry.h"
#include "App/MenuWheelPhasePlan.h"
#include "App/SettingsKeys.h"
#include "App/SoundEffects.h"
#include "App/WheelView.h"
#include "Common/Extensions/ButtonExtensions.h"
#include "Common/Extensions/ImageExtensions.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/UI/Transaction.h"

namespace {

// Turns drags and taps into angles of the face. mTurn holds the angle and the item; a change goes
// to the layers through turnLayers, to the ring through postRotation and, when a gesture changes
// the item, to the owner for the labels. A drag moves the layers directly and ends in a short
// snap, while a tap fills mPhaseArray, which animationDidStop works through one phase at a time.
// mAnimating shuts out touches and the OK button meanwhile.
bool soundOn() { return gGlobalInfo[kGeneralSoundEnable].boolValue(); }

std::shared_ptr<ui::ImageView> centredImage(const char* name, gfx::Point centre) {
  const gfx::Image image = loadImageWithName(name);
  auto view = ui::make<ui::ImageView>(gfx::Rect(gfx::Point{0, 0}, image.size()));
  view->setImage(ui::StretchableImage(image));
  view->setCenter(centre);
  return view;
}

}  // namespace

void MenuWheel::initWithFrame(const gfx::Rect& frame, const gfx::Rect& wheelRect) {
  BaseView::initWithFrame(frame);
  mWheelRect = wheelRect;
  setBackgroundColor(gfx::Color::clear());
  setClipsToBounds(true);
  // In the wheel's own coordinates, as the touch points are: a rectangle of 320 by 320 at the
  // origin gives (160, 160). mTurn and the pictures must share this point, or the face would not
  // follow the finger.
  const gfx::Point centre{wheelRect.origin.x + wheelRect.size.width / 2, wheelRect.origin.y + wheelRect.size.height / 2};
  mTurn.setCentre(centre.x, centre.y);

  mWheelRim = centredImage("menu_wheel_rim.png", centre);
  addSubview(mWheelRim);

  mWheel = ui::make<WheelView>(gfx::Rect::zero());
  mWheel->setCenter(centre);
  addSubview(mWheel);

  mWheelView = centredImage("menu_wheel_gear.png", centre);
  addSubview(mWheelView);

  mPivotView = centredImage("menu_wheel_pivot.png", centre);
  addSubview(mPivotView);

  // Two-state picture: at rest above, pressed below.
  const gfx::Image ok = loadImageWithName("menu_ok_button.png");
  // The picture stacks both states, so the button is half as high: 80 by 160 gives 80 by 80.
  mOKButton = ui::make<ui::Button>(gfx::Rect(0, 0, ok.size().width, ok.size().height / 2));
  setBackgroundImage(*mOKButton, ok);
  mOKButton->setCenter(centre);
  mOKButton->addTarget(this, &MenuWheel::onOK, ui::ControlEvent::TouchUpInside);
  addSubview(mOKButton);

  mOuterRadius = loadImageWithName("menu_wheel_background.png").size().width / 2;
  // Needs the gear view built above. A gear 130 wide gives 65 - 15 = 50; touchesBegan passes both
  // radii to the tap test.
  mInnerRadius = mWheelView->bounds().size.width / 2 - 15;

  const long long last = gGlobalInfo[kGeneralLastUsedTool].integerValue();
  // Comes last because it turns the face and the gear. A stored index out of range starts the
  // wheel at item 0.
  rotateMenuToItem(last >= 0 && last < MenuWheelGeometry::kItemCount ? static_cast<int>(last) : 0, false);
}

// Looked up at each use; null while the wheel has no superview or one that is not an owner, so
// callers test it.
MenuWheelOwner* MenuWheel::owner() const { return dynamic_cast<MenuWheelOwner*>(superview()); }

bool MenuWheel::isOnWheel(const ui::TouchSet& touches) const {
  const ui::Touch* t = touches.anyObject();
  // A touch that began on a subview, such as the OK button, belongs to that view and does not turn
  // the wheel.
  return t && t->view() == this;
}

void MenuWheel::turnLayers(float angle) {
  mWheel->setTransform(gfx::AffineTransform::makeRotation(angle));
  mWheelView->setTransform(gfx::AffineTransform::makeRotation(-angle));
}

// The item is a parameter because a tap phase is announced before finishPhase has brought mTurn up
// to date.
void MenuWheel::postRotation(float angle, int item) {
  core::NotificationCenter::defaultCenter().post(
      kNotifyRotateSubMenuWheel,
      core::Value(core::Dictionary{{"angle", core::Value(angle)}, {"currentItem", core::Value(item)}}), this);
}

void MenuWheel::rotateMenuToItem(int item, bool) {
  // A refused item leaves the layers as they are and posts nothing.
  if (!mTurn.rotateToItem(item)) return;
  const float a = mTurn.allAngle();
  mWheel->setSelectionWithItem(item, MenuWheelGeometry::getPieceIndexFromAngle(a));
  {
    // Switches off implicit animation, so the layers jump to the angle at once.
    ui::Transaction::Scope still(true);
    turnLayers(a);
  }
  postRotation(a, mTurn.currentItem());
}

void MenuWheel::touchesBegan(const ui::TouchSet& touches, const ui::Event&) {
  mTurn.resetCrossings();
  mIsMoved = false;
  mValidClick = true;
  if (mAnimating || !isOnWheel(touches)) return;
  const gfx::Point p = touches.anyObject()->locationInView(this);
  mTurn.touchDown(p.x, p.y);
  // Rules out the tap alone; moving the finger still makes the gesture a drag.
  if (!mTurn.mayBeTap(p.x, p.y, mInnerRadius, mOuterRadius)) mValidClick = false;
}

void MenuWheel::touchesMoved(const ui::TouchSet& touches, const ui::Event&) {
  mIsMoved = true;
  if (mAnimating || !isOnWheel(touches)) return;
  const ui::Touch& touch = *touches.anyObject();
  const gfx::Point p = touch.locationInView(this), prev = touch.previousLocationInView(this);
  const MenuWheelTurn::DragStep step = mTurn.touchMoved(p.x, p.y, prev.x, prev.y);
  {
    // The face must stay under the finger, so implicit animation is off for each move.
    ui::Transaction::Scope still(true);
    turnLayers(step.angle);
  }
  if (step.itemChanged) {
    mWheel->changeHighlightIconWithCurrentItem(step.item, step.slot, step.direction);
    if (soundOn()) playClickSound();
    if (MenuWheelOwner* menu = owner()) menu->updateLabelsWithObject(core::Value(step.item));
  }
  postRotation(step.angle, mTurn.currentItem());
  if (step.preload) mWheel->preloadIconWithCurrentItem(mTurn.currentItem(), step.slot, step.direction);
  // A window sends mouse motion sparsely, so one move may jump past the band whose preload
  // would have loaded the next face: the five faces in sight are set from the angle itself.
  mWheel->setSelectionWithItem(mTurn.currentItem(), step.slot);
}

void MenuWheel::touchesEnded(const ui::TouchSet& touches, const ui::Event&) {
  if (!(mValidClick || mIsMoved) || mAnimating || !isOnWheel(touches)) return;
  if (mIsMoved) {
    // The snap has no delegate and does not set mAnimating, so a new touch can take hold of the
    // wheel while it settles.
    const float a = mTurn.endDrag();
    ui::View::beginAnimations();
    ui::View::setAnimationBeginsFromCurrentState(true);
    ui::View::setAnimationDuration(kSnapDuration);
    turnLayers(a);
    ui::View::commitAnimations();
    postRotation(a, mTurn.currentItem());
    return;
  }
  const gfx::Point p = touches.anyObject()->locationInView(this);
  parseRotatePhaseWithAngle(mTurn.allAngle(), mTurn.tapSteps(p.x, p.y));
  doAnimationPhases();
}

void MenuWheel::parseRotatePhaseWithAngle(float angle, int offset) {
  MenuWheelPhasePlan::parseRotatePhaseWithAngle(angle, offset, mPhaseArray);
}

void MenuWheel::doAnimationPhases() {
  // Tested before the lock is set: with no phases no animation would end, and the wheel would stay
  // locked.
  if (mPhaseArray.empty()) return;
  mAnimating = true;
  const KXPhaseInfo phase = mPhaseArray.front();
  ui::View::beginAnimations(kRotatePhaseStopped);
  ui::View::setAnimationBeginsFromCurrentState(true);
  ui::View::setAnimationDuration(phase.duration);
  // An even speed hides the joins between phases; easing would slow the face at each one.
  ui::View::setAnimationCurve(ui::AnimationCurve::Linear);
  ui::View::setAnimationDelegate(weakAs<ui::AnimationDelegate>());
  turnLayers(phase.angle);
  // Posted before the commit, so changes made to the ring while the message is handled fall into
  // the same animation.
  postRotation(phase.angle, phase.item);
  ui::View::commitAnimations();
}

void MenuWheel::animationDidStop(const std::string& identifier, bool, void*) {
  if (identifier != kRotatePhaseStopped || mPhaseArray.empty()) return;
  const KXPhaseInfo phase = mPhaseArray.front();
  // The angle and item are stored first, so mTurn is current before the icons and labels change.
  mTurn.finishPhase(phase);
  if (phase.type == kPhasePreload) {
    mWheel->preloadIconWithCurrentItem(phase.item, phase.piece, phase.direction);
  } else if (phase.type == kPhaseChangeItem) {
    mWheel->changeHighlightIconWithCurrentItem(phase.item, phase.piece, phase.direction);
    if (soundOn()) playClickSound();
    if (MenuWheelOwner* menu = owner()) menu->updateLabelsWithObject(core::Value(phase.item));
  }
  // The finished phase must go before the next call, which takes the front again. The lock is
  // released after the last one.
  mPhaseArray.erase(mPhaseArray.begin());
  if (!mPhaseArray.empty()) {
    doAnimationPhases();
  } else {
    mAnimating = false;
  }
}

void MenuWheel::onOK() {
  if (mAnimating) return;
  mAnimating = true;  // until the menu's closing sequence has ended
  if (soundOn()) playOKButtonSound(0.5f);
  core::RunLoop* loop = core::RunLoop::main();
  if (!loop) return;
  // Read at the press; the owner is looked up a turn later, and if there is none by then nothing
  // is called.
  const int item = mTurn.currentItem();
  mOKCall = loop->callNextTurn([this, item] {
    if (MenuWheelOwner* menu = owner()) menu->onOK(core::Value(item));
  });
}
