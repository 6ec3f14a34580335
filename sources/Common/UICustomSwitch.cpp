// The switch's strip, mask and delayed report.
#include "Common/UICustomSwitch.h"

#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "App/SoundEffects.h"
#include "Common/Extensions/ImageExtensions.h"
#include "Platform/UI/Layer.h"

// Runs a two-state switch by sliding one wide picture under a fixed mask. The control takes its
// size from the mask before the subviews are built, since the strip's off position is computed
// from that width. A tap goes through the animated setOn, whose end callback sends ValueChanged;
// the plain setOn moves the strip and reports nothing.
void UICustomSwitch::initWithFrame(const gfx::Rect& frame) {
  const gfx::Size size = loadImageWithName("settings_switch_mask.png").size();
  ui::Control::initWithFrame({frame.origin, size});
  setClipsToBounds(true);
  setBackgroundColor(gfx::Color::clear());
  addTarget(this, &UICustomSwitch::touchUp, ui::ControlEvent::TouchUpInside);
  initInfo();
  initImages();
  initSubviews();
}

void UICustomSwitch::initInfo() {
  mIsOn = false;
  switchView.reset();
}

void UICustomSwitch::initSubviews() {
  switchView = ui::allocate<ui::ImageView>();
  switchView->initWithImage(ui::StretchableImage(loadImageWithName("settings_switch.png")));
  const gfx::Image mask = loadImageWithName("settings_switch_mask.png");
  auto maskLayer = ui::Layer::make();
  maskLayer->setFrame({0, 0, mask.size().width, mask.size().height});
  maskLayer->setContents(mask);
  layer().setMask(maskLayer);
  addSubview(switchView);
  moveStrip();
}

float UICustomSwitch::stripXForState(bool on) const {
  if (on || !switchView) return 0;
  // A 120-point strip in an 80-point control sits at -40 when off, so its right end shows.
  return -(switchView->frame().size.width - bounds().size.width);
}

void UICustomSwitch::moveStrip() {
  if (!switchView) return;
  gfx::Rect f = switchView->frame();
  f.origin.x = stripXForState(mIsOn);
  switchView->setFrame(f);
}

void UICustomSwitch::setOn(bool on) {
  mIsOn = on;
  ui::View::performWithoutAnimation([this] { moveStrip(); });
}

void UICustomSwitch::setOn(bool on, bool animated) {
  if (!animated) {
    setOn(on);
    return;
  }
  mIsOn = on;
  ui::View::beginAnimations(kSlideAnimation);
  ui::View::setAnimationDuration(kSlideDuration);
  // A second tap during a slide carries on from where the strip is now, without a jump.
  ui::View::setAnimationBeginsFromCurrentState(true);
  ui::View::setAnimationDelegate(weakAs<ui::AnimationDelegate>());
  moveStrip();
  ui::View::commitAnimations();
}

void UICustomSwitch::animationDidStop(const std::string& identifier, bool finished, void* context) {
  // Only this switch's own slide is reported; animations with another identifier are ignored.
  if (identifier == kSlideAnimation) transitionDidStop(identifier, finished, context);
}

void UICustomSwitch::transitionDidStop(const std::string&, bool, void*) {
  // Holds the switch alive while the targets run, as one of them may release its last owner.
  auto keep = weak_from_this().lock();
  sendActionsForControlEvents(ui::ControlEvent::ValueChanged);
  // Read after the targets have run: switching the sound effects on clicks, off does not.
  if (gGlobalInfo[kGeneralSoundEnable].boolValue()) playClickSound();
}

void UICustomSwitch::touchUp() { setOn(!mIsOn, true); }
