// NumpadView: keys from one nine-patch picture, slides with a sound, reports titles.
#include "Common/NumpadView.h"

#include <cmath>

#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "App/SoundEffects.h"
#include "Common/Extensions/ImageExtensions.h"
#include "App/Dimens.h"
#include "Common/NumpadLayout.h"
#include "Platform/Graphics/Canvas.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Touch.h"

namespace {

// The range test fails for NaN as well, so the cast only sees values that fit an int.
int whole(float v) { return std::fabs(v) < 1e6f ? static_cast<int>(v) : 0; }

}  // namespace

void NumpadView::initWithMode(std::int32_t mode, const gfx::Rect& rect, int topMargin, int bottomMargin) {
  BaseView::initWithFrame(rect);
  setBackgroundColor(gfx::Color::clear());
  setHidden(true);
  mNumpadMode = mode;
  // In the pad's own coordinates, so x is 0 wherever the pad lies. A height of 260 with margins of
  // 20 and 10 leaves a keys' area from y 20, 230 high.
  mClientFrame = {0, static_cast<float>(topMargin), rect.size.width,
                  rect.size.height - static_cast<float>(topMargin) - static_cast<float>(bottomMargin)};
  mTransitionDirection = 0;
  // Taken once: switching the setting later does not make an open pad loud or silent.
  mSoundEnable = gGlobalInfo[kGeneralSoundEnable].boolValue();
  mAnimating = false;
  // Runs last because the keys are laid out from the mode and the client frame stored above.
  initSubviews();
}

void NumpadView::initWithMode(std::int32_t mode, int width, int height, int topMargin, int bottomMargin) {
  initWithMode(mode, gfx::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), topMargin, bottomMargin);
}

void NumpadView::initSubviews() {
  const gfx::Image picture = loadImageWithName("button_keyboard_ninepatch.png");
  const gfx::Size pictureSize = picture.size();
  // A nine-patch picture carries a one-pixel marker border on each side, which is not part of the
  // key, hence 2 less in each direction.
  const int keyW = whole(pictureSize.width - 2), keyH = whole(pictureSize.height - 2);
  const NumpadLayout layout(mNumpadMode, mClientFrame, keyW, keyH);
  const gfx::Font font("EurostileLT", static_cast<float>(dimenInt("NUMPAD_VIEW_FONT_SIZE")));

  // One rendering per key size, shared by the keys of that size.
  std::map<std::pair<float, float>, std::pair<gfx::Image, gfx::Image>> renderings;
  for (const NumpadKey& key : NumpadLayout::keys(mNumpadMode)) {
    const gfx::Rect frame = layout.frameOf(key);
    auto& images = renderings[{frame.size.width, frame.size.height}];
    // Rendered on the first key of a size only; later keys find the pair in the map. Both modes
    // need three sizes: single, two rows high and two columns wide. An empty size is skipped and
    // leaves null images.
    if (images.first.isNull() && !frame.size.isEmpty()) {
      images.first = createBitmapFrom9PatchBitmap(picture, frame.size);
      images.second = imageByApplyingAlpha(images.first, 0.4f);
    }
    auto button = ui::make<ui::Button>(frame);
    button->setBackgroundImage(ui::StretchableImage(images.first), ui::ControlStates::Normal);
    // The pressed look is the same rendering at 0.4 alpha, so the key fades under the finger
    // without a second picture.
    button->setBackgroundImage(ui::StretchableImage(images.second), ui::ControlStates::Highlighted);
    button->setTitleColor(gfx::Color(1, 1, 1, 0.75f), ui::ControlStates::Normal);
    button->setTitleColor(gfx::Color(1, 1, 1, 0.3f), ui::ControlStates::Highlighted);
    button->setTitle(key.title, ui::ControlStates::Normal);
    button->setTitle(key.title, ui::ControlStates::Highlighted);
    button->titleLabel().setFont(font);
    // The key reacts when the finger lands.
    button->addTarget(this, &NumpadView::onButton, ui::ControlEvent::TouchDown);
    addSubview(button);
  }
}

void NumpadView::onButton(ui::Control& key) {
  // The beep comes before the delegate check, so a pad without a delegate still sounds.
  if (mSoundEnable) playBeepSound(1.0f);
  auto delegate = mDelegate.lock();
  auto* button = dynamic_cast<ui::Button*>(&key);
  if (!delegate || !button) return;
  // The delegate may release the pad in response to the key, so it is held until the call returns.
  auto keep = shared_from_this();
  delegate->numpad(*this, button->titleForState(ui::ControlStates::Normal));
}

void NumpadView::touchesBegan(const ui::TouchSet& touches, const ui::Event&) {
  const ui::Touch* touch = touches.anyObject();
  // Touches that belong to a subview, such as a key, are not taken as a tap on the margins.
  if (!touch || touch->view() != this) return;
  // A tap in the gaps between keys lies within the client frame and does nothing.
  if (mClientFrame.contains(touch->locationInView(this))) return;
  auto delegate = mDelegate.lock();
  if (!delegate) return;
  auto keep = shared_from_this();
  delegate->numpad(*this, "Done");
}

// Moves the frame by an offset inside a named animation; animationDidStop uses the name to tell a
// show from a hide. Starting from the current state lets a slide continue from where the view is.
void NumpadView::slide(const char* name, double duration, float dx, float dy) {
  ui::View::beginAnimations(name);
  ui::View::setAnimationDuration(duration);
  ui::View::setAnimationBeginsFromCurrentState(true);
  ui::View::setAnimationDelegate(weakAs<ui::AnimationDelegate>());
  setFrame(frame().offset(dx, dy));
  ui::View::commitAnimations();
}

bool NumpadView::show() {
  if (mAnimating || !isHidden()) return false;
  // Stays set until animationDidStop clears it, so further show and hide calls are refused
  // meanwhile.
  mAnimating = true;
  if (mSoundEnable) playSlideSound();
  const gfx::Size size = bounds().size;
  gfx::Rect start = frame();
  if (mTransitionDirection == 1) {
    start.origin.x = -size.width;
  } else if (mTransitionDirection == 0 && superview()) {
    // Starts just below the superview's visible area. With a superview 480 high and a pad 216
    // high, the pad starts at y 480 and slides to 264; hide takes it back to 480.
    start.origin.y = superview()->bounds().size.height;
  }
  setFrame(start);
  if (superview()) superview()->bringSubviewToFront(this);
  // Unhidden only once it stands at its starting place, so it does not flash up elsewhere.
  setHidden(false);
  if (mTransitionDirection == 0) slide("show", 0.3, 0, -size.height);
  else if (mTransitionDirection == 1) slide("show", 0.3, size.width, 0);
  else slide("show", 0.3, 0, 0);
  return true;
}

bool NumpadView::hide() {
  if (mAnimating || isHidden()) return false;
  mAnimating = true;
  if (mSoundEnable) playSlideSound();
  const gfx::Size size = bounds().size;
  if (mTransitionDirection == 0) slide("hide", 0.45, 0, size.height);
  else if (mTransitionDirection == 1) slide("hide", 0.45, -size.width, 0);
  else slide("hide", 0.45, 0, 0);
  return true;
}

// Ends both slides, finished or not. After a show only the flag is cleared; after a hide the pad
// is hidden before the delegate hears of it, so a delegate may call show again or drop the pad,
// which is held during the call.
void NumpadView::animationDidStop(const std::string& identifier, bool, void*) {
  mAnimating = false;
  if (identifier != "hide") return;
  setHidden(true);
  if (auto delegate = mDelegate.lock()) {
    auto keep = shared_from_this();
    delegate->numpadDidClosed();
  }
}

void NumpadView::drawRect(gfx::Canvas& canvas, const gfx::Rect&) {
  canvas.setFillColor(gfx::Color(0, 0, 0, 0.78f));
  // Only the keys' area is filled; the margins stay clear but still receive taps.
  canvas.fillRect(mClientFrame);
}
