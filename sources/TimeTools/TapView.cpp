// The tap-tempo button.
#include "TimeTools/TapView.h"

#include <cmath>

#include "App/EventNames.h"
#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "App/SoundEffects.h"
#include "Common/Extensions/ImageExtensions.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/UI/Touch.h"

namespace {

// The upper half is the normal face, the lower half the pressed one.
gfx::Image half(const gfx::Image& image, bool lower) {
  if (image.isNull()) return image;
  const int w = image.pixelWidth();
  // Integer halving gives both faces the same size; at an odd height of 101 each gets 50 rows and
  // the last is dropped.
  const int h = image.pixelHeight() / 2;
  return image.cropped(0, lower ? h : 0, w, h);
}

}  // namespace

gfx::Size TapView::faceSize() {
  const gfx::Size s = loadImageWithName(kImage).size();
  return {s.width, std::floor(s.height / 2)};
}

void TapView::initWithFrame(const gfx::Rect& frame) {
  ui::View::initWithFrame(frame);
  setBackgroundColor(gfx::Color::clear());
  const gfx::Image image = loadImageWithName(kImage);
  mFakeButton = ui::allocate<ui::ImageView>();
  mFakeButton->initWithImage(ui::StretchableImage(half(image, false)));
  mFakeButton->setHighlightedImage(ui::StretchableImage(half(image, true)));
  const gfx::Size face = faceSize();
  mFakeButton->setFrame(gfx::Rect(0, 0, face.width, face.height));
  // The image takes no touches, so they land on this view, as the check in touchesBegan requires.
  mFakeButton->setUserInteractionEnabled(false);
  addSubview(mFakeButton);
}

void TapView::touchesBegan(const ui::TouchSet& touches, const ui::Event&) {
  const ui::Touch* touch = touches.anyObject();
  if (!touch || touch->view() != this) return;
  if (gGlobalInfo[kGeneralSoundEnable].boolValue()) playOKButtonSound(1.0f);
  mFakeButton->setHighlighted(true);
  // The series yields nothing before its fourth tap, so earlier taps only click and highlight.
  // Taps at 0, 0.5, 1.0 and 1.5 seconds have a mean interval of 0.5 and give 120.
  if (mSeries.tap(touch->timestamp())) processTap();
}

void TapView::touchesEnded(const ui::TouchSet&, const ui::Event&) { mFakeButton->setHighlighted(false); }

// A cancelled touch gets no touchesEnded, so without this the pressed face would stay.
void TapView::touchesCancelled(const ui::TouchSet&, const ui::Event&) { mFakeButton->setHighlighted(false); }

void TapView::processTap() {
  // The tempo is recomputed from the same tap times, so it equals the value tap just returned. It
  // is stored and saved before the two notifications, so observers reading the setting find the
  // new tempo.
  gGlobalInfo.set(kSettingMetronomeBPM, core::Value(mSeries.processTap()));
  saveGlobalInfoOnly();
  core::NotificationCenter::defaultCenter().post(kNotifyUpdateWhenFinishRotateWheel);
  core::NotificationCenter::defaultCenter().post(kNotifyTapFinished);
}
