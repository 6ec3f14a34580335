// HoleScreenView: builds the frame and the glare and keeps them above the screen's content.
#include "Common/HoleScreenView.h"

namespace {
// Grey 128/255 at one tenth: the glass catches a little light on its upper half.
constexpr gfx::Color kGlareColor{0.502f, 0.502f, 0.502f, 0.1f};
}  // namespace

// The frame picture is named outright here, while the two-argument form does the building, so both
// ways in give the same layers.
void HoleScreenView::initWithFrame(const gfx::Rect& frame) {
  initWithFrame(frame, "led_screen_hole_ninepatch.png");
}

void HoleScreenView::initWithFrame(const gfx::Rect& frame, const std::string& frameImage) {
  ui::View::initWithFrame(frame);
  setBackgroundColor(gfx::Color::clear());
  setClipsToBounds(true);

  auto frameView = ui::make<NinePatchImageView>(bounds());
  frameView->setImageName(frameImage);
  frameView->setUserInteractionEnabled(false);
  mFrameView = frameView;
  addSubview(frameView);

  // Comes after the frame view has its picture, because the glare's size is worked out from that
  // picture's insets. With bounds of 200 x 100, a left inset of 10 and a top inset of 8, the
  // dotted area is (5, 4, 190, 92) and the glare its upper 46 points.
  auto glare = ui::make<ui::View>(HoleScreenLayout::glareRect(bounds(), getContentSizes()));
  glare->setUserInteractionEnabled(false);
  glare->setBackgroundColor(kGlareColor);
  mLightEffectView = glare;
  addSubview(glare);
  // Places the glare explicitly: a subclass whose didAddSubview does not raise the layers would
  // otherwise leave it above the frame.
  insertSubviewBelow(glare, mFrameView.get());
}

void HoleScreenView::raiseGlareAndFrame() {
  if (mLightEffectView) bringSubviewToFront(mLightEffectView.get());
  // Raised last, so the frame ends up over the glare.
  if (mFrameView) bringSubviewToFront(mFrameView.get());
}

void HoleScreenView::didAddSubview(ui::View& subview) {
  ui::View::didAddSubview(subview);
  if (&subview == mFrameView.get()) return;
  raiseGlareAndFrame();
}

void HoleScreenView::layoutSubviews() {
  ui::View::layoutSubviews();
  if (mFrameView) mFrameView->setFrame(bounds());
  if (mLightEffectView) mLightEffectView->setFrame(HoleScreenLayout::glareRect(bounds(), getContentSizes()));
}

void HoleScreenView::addSubviewBelowHoleFrame(std::shared_ptr<ui::View> view) {
  insertSubviewBelow(std::move(view), mFrameView.get());
}

HoleScreenLayout::Insets HoleScreenView::getContentSizes() const {
  if (!mFrameView) return std::nullopt;
  return mFrameView->getContentSizes();
}

HoleScreenLayout::Insets HoleScreenView::getCapSizes() const {
  if (!mFrameView) return std::nullopt;
  return mFrameView->getCapSizes();
}
