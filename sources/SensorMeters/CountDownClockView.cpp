// Countdown labels, the one-second tick and the circle.
#include "SensorMeters/CountDownClockView.h"

#include <cmath>

#include "App/Dimens.h"
#include "Platform/Core/Format.h"
#include "Platform/Graphics/Canvas.h"

namespace {

// Shows a countdown in two stacked labels, a faint 8 behind the live digit, over a painted circle.
// startCountDown() reveals the labels and starts the repeating timer; timerFired() lowers the
// count and finally tells the delegate. Hidden labels are the view's other state: drawRect() then
// paints Stop, shownReading() reports it and a touch goes to the delegate as a click.
const gfx::Color kBlue = gfx::Color::fromRGBA8(84, 143, 239, 255);

}  // namespace

void CountDownClockView::initWithFrame(const gfx::Rect& frame) {
  ui::View::initWithFrame(frame);
  setUserInteractionEnabled(true);
  setBackgroundColor(gfx::Color::clear());
  setTag(kTag);
  mCount = 3;
  initSubviews();
}

std::shared_ptr<ui::Label> CountDownClockView::createLabelWithBackgroundInRect(const gfx::Rect& rect,
                                                                            const std::string& text) {
  auto label = ui::make<ui::Label>(rect);
  label->setFont(gfx::Font(kLedFont, static_cast<float>(dimenInt("SEISMOMETER_COUNT_DOWN_FONT_SIZE"))));
  label->setBackgroundColor(gfx::Color::clear());
  label->setTextColor(kBlue);
  label->setTextAlignment(gfx::TextAlignment::Right);
  label->setText(text);
  label->setHidden(true);
  addSubview(label);
  return label;
}

void CountDownClockView::initSubviews() {
  const gfx::Font font(kLedFont, static_cast<float>(dimenInt("SEISMOMETER_COUNT_DOWN_FONT_SIZE")));
  // The box is measured from an 8 with 10 spare points each way, so both labels share one frame
  // and the live digit lies over the faint one.
  const gfx::Size eight = font.measure("8");
  const gfx::Size size{eight.width + 10, eight.height + 10};
  const gfx::Rect b = bounds();
  const gfx::Rect rect{b.midX() - size.width / 2 - 3, b.midY() - size.height / 2 + 10, size.width, size.height};
  mLedLabel[0] = createLabelWithBackgroundInRect(rect, "8");
  mLedLabel[0]->setAlpha(0.15f);
  mLedLabel[1] = createLabelWithBackgroundInRect(rect, core::format("%d", mCount));
}

void CountDownClockView::startCountDown() {
  for (auto& l : mLedLabel) l->setHidden(false);
  setNeedsDisplay();
  core::RunLoop* loop = core::RunLoop::main();
  if (!loop) return;
  // The timer is owned: a view that has gone is never ticked.
  mTimer = loop->schedule(1.0, true, [this] { timerFired(); });
}

void CountDownClockView::timerFired() {
  // The test uses the count before the decrement: ticks show 2, 1 and 0, and the fourth takes 0
  // and finishes, leaving mCount at -1. The countdown thus lasts four seconds and 0 is visible for
  // one.
  const std::int32_t taken = mCount;
  --mCount;
  if (taken != 0) {
    mLedLabel[1]->setText(core::format("%d", mCount));
    return;
  }
  stopTimer();
  if (auto d = mDelegate.lock()) d->countDownFinished();
}

void CountDownClockView::stopTimer() { mTimer.cancel(); }

std::string CountDownClockView::shownReading() const {
  return mLedLabel[1]->isHidden() ? "Stop" : mLedLabel[1]->text();
}

void CountDownClockView::drawRect(gfx::Canvas& canvas, const gfx::Rect&) {
  const int cx = static_cast<int>(bounds().size.width / 2);
  const int cy = static_cast<int>(bounds().size.height / 2);
  // A view 320 wide gives cx 160 and a radius of 106, two thirds of the half width, cut to whole
  // points.
  const int r = static_cast<int>(2.0 * cx / 3);
  const gfx::Rect square{static_cast<float>(cx - r), static_cast<float>(cy - r), 2.0f * r, 2.0f * r};
  canvas.setFillColor(kBlue.withAlpha(0.1f));
  canvas.fillEllipse(square.inset(4, 4));
  canvas.setStrokeColor(kBlue.withAlpha(0.8f));
  canvas.setLineWidth(8);
  canvas.strokeEllipse(square);
  if (mLedLabel[1]->isHidden()) {
    const gfx::Font font = gfx::Font::boldSystemFont(static_cast<float>(dimenInt("SEISMOMETER_ALARM_FONT_SIZE")));
    const gfx::Size s = font.measure("Stop");
    canvas.setFillColor(kBlue);
    canvas.drawText("Stop", gfx::Point{std::round((bounds().size.width - s.width) / 2),
                                       std::round((bounds().size.height - s.height) / 2)},
                    font);
  }
}

void CountDownClockView::touchesBegan(const ui::TouchSet&, const ui::Event&) {
  // A counting circle swallows touches; the Stop button reports each one.
  if (!mLedLabel[1]->isHidden()) return;
  // The delegate may remove this view during the call, so a reference is held until it returns.
  auto keep = shared_from_this();
  if (auto d = mDelegate.lock()) d->countDownClicked();
}
