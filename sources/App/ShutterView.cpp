// Each blade turns about its top-left corner; the corners sit on a circle as large as a blade is
// tall, so the blades meet in the centre when closed and line the opening when open.
#include "App/ShutterView.h"

#include <cmath>

#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "App/SoundEffects.h"
#include "Common/Extensions/ImageExtensions.h"
#include "Platform/UI/AnimationDelegate.h"

namespace {
// Lays six blade images round the centre of the view, then the plate and the hidden rim above
// them, and swings the blades between two sets of angles. openShutter and closeShutter both go
// through moveBlades, which names the animation after the move so that the superview can tell
// which one ended. Showing or hiding the blades and the rim is left to separate calls.
// initWithFrame has to run first, since the other methods dereference the views it makes.
constexpr double kPi = 3.141592653589793;
}

// Blade 2 stands at 120° (2.094 rad) closed and at 60° (1.047 rad) open.
double ShutterView::bladeAngle(int k, bool open) { return (k * 60.0 - (open ? 60.0 : 0.0)) * kPi / 180.0; }

void ShutterView::initWithFrame(const gfx::Rect& frame) {
  ui::View::initWithFrame(frame);
  setBackgroundColor(gfx::Color::clear());
  setClipsToBounds(true);
  setUserInteractionEnabled(false);

  const gfx::Image iris = loadImageWithName("menu_shutter_iris.png");
  const float w = iris.size().width, h = iris.size().height;
  const float cx = bounds().size.width / 2, cy = bounds().size.height / 2;
  for (int k = 0; k < 6; ++k) {
    auto blade = ui::make<ui::ImageView>(gfx::Rect::zero());
    blade->setImage(ui::StretchableImage(iris));
    blade->layer().setAnchorPoint({0, 0});
    const float a = static_cast<float>(k * kPi / 3);
    // The frame is set with the corner anchor in place and before any rotation, so its origin is
    // the pivot: blade 0 hangs from (cx, cy − h), straight above the centre, and blade 3 from (cx,
    // cy + h), straight below.
    blade->setFrame(gfx::Rect(cx + h * std::sin(a), cy - h * std::cos(a), w, h));
    blade->setTransform(gfx::AffineTransform::makeRotation(bladeAngle(k, false)));
    mIrisViews[static_cast<size_t>(k)] = blade;
    addSubview(blade);
  }

  const gfx::Image plate = loadImageWithName("menu_background.png");
  auto plateView = ui::make<ui::ImageView>(gfx::Rect(gfx::Point{0, 0}, plate.size()));
  plateView->setImage(ui::StretchableImage(plate));
  plateView->setCenter({cx, cy});
  // Added after the blades, so the plate covers their outer parts.
  addSubview(plateView);

  const gfx::Image rim = loadImageWithName("menu_fake_rim.png");
  mFakeRimView = ui::make<ui::ImageView>(gfx::Rect(gfx::Point{0, 0}, rim.size()));
  mFakeRimView->setImage(ui::StretchableImage(rim));
  mFakeRimView->setCenter({cx, cy});
  mFakeRimView->setHidden(true);
  addSubview(mFakeRimView);
}

void ShutterView::moveBlades(bool open) {
  if (gGlobalInfo[kGeneralSoundEnable].boolValue()) playShutterSound();
  ui::View::beginAnimations(open ? kShutterDidOpen : kShutterDidClose);
  // Without a superview no delegate is set; the blades still turn, but no menu hears of the end.
  if (ui::View* menu = superview()) ui::View::setAnimationDelegate(menu->weakAs<ui::AnimationDelegate>());
  ui::View::setAnimationBeginsFromCurrentState(true);
  ui::View::setAnimationDuration(kDuration);
  ui::View::setAnimationCurve(ui::AnimationCurve::EaseInOut);
  for (int k = 0; k < 6; ++k) {
    ui::ImageView& blade = *mIrisViews[static_cast<size_t>(k)];
    blade.layer().removeAllAnimations();
    blade.setTransform(gfx::AffineTransform::makeRotation(bladeAngle(k, open)));
  }
  ui::View::commitAnimations();
}

void ShutterView::openShutter() { moveBlades(true); }
void ShutterView::closeShutter() { moveBlades(false); }

void ShutterView::showIrises() {
  for (auto& b : mIrisViews) b->setHidden(false);
}
void ShutterView::hideIrises() {
  for (auto& b : mIrisViews) b->setHidden(true);
}
void ShutterView::showFakeRim() { mFakeRimView->setHidden(false); }
void ShutterView::hideFakeRim() { mFakeRimView->setHidden(true); }
