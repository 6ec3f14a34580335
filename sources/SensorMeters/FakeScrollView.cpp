// The sliding scale.
#include "SensorMeters/FakeScrollView.h"

#include "SensorMeters/MeterView.h"
#include "SensorMeters/TeslameterHistory.h"

void FakeScrollView::initWithFrame(const gfx::Rect& frame) {
  ui::View::initWithFrame(frame);
  setBackgroundColor(gfx::Color::clear());
  setClipsToBounds(true);
  setUserInteractionEnabled(false);
  initSubviews();
}

void FakeScrollView::initSubviews() {
  const float y = bounds().size.height - TeslameterSlide::kStripHeight;
  // At rest the first strip (0 to 200 µT) stands at the left edge, the second out of sight.
  mFirstView = std::make_shared<MeterView>();
  mFirstView->initWithMiddleValue(gfx::Rect(0, y, TeslameterSlide::kStripWidth, TeslameterSlide::kStripHeight), 100);
  addSubview(mFirstView);
  mSecondView = std::make_shared<MeterView>();
  mSecondView->initWithMiddleValue(
      gfx::Rect(TeslameterSlide::kSecondStripStartX, y, TeslameterSlide::kStripWidth, TeslameterSlide::kStripHeight), 260);
  addSubview(mSecondView);
  mViewsArray = {mFirstView, mSecondView};
  mBand = {};
}

void FakeScrollView::moveStrip(MeterView& strip, float x) {
  gfx::Rect f = strip.frame();
  f.origin.x = x;
  strip.setFrame(f);
}

void FakeScrollView::danceWithValue() {
  const TeslameterHistory& h = TeslameterHistory::shared();
  const auto plan = TeslameterSlide::plan(mBand, h.currentValue, h.previousValue, pointerOffset());
  if (!plan) return;
  MeterView& front = frontStrip();
  MeterView& back = backStrip();
  if (plan->middle) {
    back.setNewIndexWithMiddle(*plan->middle);
    // Put beside the front strip where the previous value had it, at once.
    ui::View::performWithoutAnimation([&] { moveStrip(back, plan->backStartX); });
  }
  // Each slide starts where the strips are on screen now: readings may come faster than it lasts.
  ui::View::animate(kSlideDuration, 0, ui::AnimationOption::BeginFromCurrentState, [&] {
    moveStrip(front, plan->frontX);
    if (plan->middle) moveStrip(back, plan->backX);
  });
  if (plan->middle) std::swap(mViewsArray[0], mViewsArray[1]);
  mBand = plan->band;
}
