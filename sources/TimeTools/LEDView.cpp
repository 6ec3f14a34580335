// Eight seven-segment LED digits, HH:MM:SS.CC, cut from a sprite sheet and laid over backlit
// eights; the stopwatch's look (type 0) or the timers' (any other type).
#include "TimeTools/LEDView.h"

#include <cmath>

#include "App/Dimens.h"
#include "Common/Extensions/ImageExtensions.h"
#include "Platform/Core/Format.h"
#include "Platform/Graphics/Canvas.h"
#include "Platform/UI/ImageView.h"

namespace {

// Shows a time by swapping digit images in eight fixed views, with three separators between the
// pairs. Setup has to run in order: the type selects a sheet layout, initImages() cuts the cells
// and reads the overlap, and initSubviews() places the views from both. setTime() splits the time
// into digits and changes only the views that differ. drawRect() paints the unlit eights at the
// same digitX() positions, so they are what remains when turnOff() hides the digits.
struct SheetLayout {
  const char* sheet;
  int cells;
  int colon[2];
  int dot[2];
  const char* overlapKey;
};

// Cells 0 to 9 are the digits and cell 10 is the backlit eight, followed by two colons and two
// dots. The timer sheet has one of each, so its layout names the same cell twice.
constexpr SheetLayout kStopWatchSheet{"stopwatch_digits.png", 15, {11, 12}, {13, 14}, "STOPWATCH_LED_NUMBER_OVERLAP_SIZE"};
constexpr SheetLayout kTimerSheet{"timer_digits.png", 13, {11, 11}, {12, 12}, "TIMER_LED_NUMBER_OVERLAP_SIZE"};
constexpr int kBacklitCell = 10;

}  // namespace

void LEDView::initWithFrame(const gfx::Rect& frame) { initWithFrameAndType(frame, kStopWatchType); }

void LEDView::initWithFrameAndType(const gfx::Rect& frame, std::int32_t type) {
  ui::View::initWithFrame(frame);
  setBackgroundColor(gfx::Color::clear());
  setUserInteractionEnabled(false);
  mLEDType = type;
  initImages();
  initSubviews();
}

void LEDView::initImages() {
  const SheetLayout& s = mLEDType == kStopWatchType ? kStopWatchSheet : kTimerSheet;
  mOverlapWidth = dimenInt(s.overlapKey);
  const gfx::Image sheet = loadImageWithName(s.sheet);
  const gfx::Size size = sheet.size();
  const float w = size.width / static_cast<float>(s.cells), h = size.height;
  auto cell = [&](int i) {
    // Without a sheet each cell is a null image; drawRect() tests for that before it paints.
    return sheet.isNull() ? gfx::Image() : imageInRect(sheet, gfx::Rect(w * static_cast<float>(i), 0, w, h));
  };
  for (int i = 0; i < 10; ++i) mDigitImages[static_cast<std::size_t>(i)] = cell(i);
  mDigit8BacklitBitmap = cell(kBacklitCell);
  for (int i = 0; i < 2; ++i) {
    mColonBitmap[static_cast<std::size_t>(i)] = cell(s.colon[i]);
    mDotBitmap[static_cast<std::size_t>(i)] = cell(s.dot[i]);
  }
}

gfx::Size LEDView::cellSize() const { return mDigitImages[0].size(); }

float LEDView::digitX(int pair, int digit, float w, float v) {
  // Digits in a pair overlap by v, and neighbouring pairs by half of v. With w = 40 and v = 4, the
  // first pair's digits start at 0 and 36 and the second pair starts at 74, 2 short of the first
  // pair's end at 76. Truncating keeps the digits on whole coordinates.
  return std::trunc(static_cast<float>(pair) * (2 * w - 1.5f * v) + static_cast<float>(digit) * (w - v));
}

void LEDView::initSubviews() {
  const gfx::Size cell = cellSize();
  const float w = cell.width, h = cell.height, v = static_cast<float>(mOverlapWidth);
  for (int p = 0; p < 4; ++p) {
    for (int k = 0; k < 2; ++k) {
      auto view = ui::make<ui::ImageView>(gfx::Rect(digitX(p, k, w, v), 0, w, h));
      addSubview(view);
      mLEDDigitViews[static_cast<std::size_t>(p)][static_cast<std::size_t>(k)] = view;
    }
  }
  for (int i = 0; i < 3; ++i) {
    // The first two separators are colons; the last, before the hundredths, is the dot.
    const gfx::Image& image = i < 2 ? mColonBitmap[0] : mDotBitmap[0];
    const gfx::Size s = image.size();
    const float gapLeft = digitX(i, 1, w, v) + w, gapRight = digitX(i + 1, 0, w, v);
    // The pairs overlap, so gapLeft can lie to the right of gapRight (76 and 74 for the sizes
    // above); the midpoint, 75, is right either way.
    const float mid = (gapLeft + gapRight) / 2;
    auto view = ui::allocate<ui::ImageView>();
    view->initWithImage(ui::StretchableImage(image));
    // Aligned to the bottom of the digits, so an image shorter than a digit cell sits on their
    // lower edge.
    view->setFrame(gfx::Rect(std::round(mid - s.width / 2), h - s.height, s.width, s.height));
    addSubview(view);
    mColonView[static_cast<std::size_t>(i)] = view;
  }
}

gfx::Size LEDView::getFitSize() const {
  const gfx::Size cell = cellSize();
  const float v = static_cast<float>(mOverlapWidth);
  // The right edge of the last digit: with w = 40 and v = 4 it starts at 258 and the row is 298
  // wide.
  const float right = digitX(3, 1, cell.width, v) + cell.width;
  return {std::trunc(right - digitX(0, 0, cell.width, v)), std::trunc(cell.height)};
}

std::array<int, 8> LEDView::digitsForTime(double t) {
  // Written as a negation because each comparison with NaN is false, so a plain t < 0 would let
  // NaN through to the integer casts.
  if (!(t > 0)) t = 0;  // negative and NaN
  if (t > kLargestTime) return {9, 9, 5, 9, 5, 9, 9, 9};
  // For 3725.5 this gives 1 hour, 2 minutes, 5 seconds and 50 hundredths, shown as 01:02:05.50.
  // Hundredths are cut off, not rounded, so the display never runs ahead of the time.
  const long long h = static_cast<long long>(t / 60 / 60);
  const long long m = static_cast<long long>(t / 60 - 60.0 * static_cast<double>(h));
  const long long s = static_cast<long long>(t - 3600.0 * static_cast<double>(h) - 60.0 * static_cast<double>(m));
  long long c = static_cast<long long>((t - std::floor(t)) * 100);
  // The parts are truncated one by one; each is kept to what its pair can show.
  auto pairOf = [](long long x, long long top) { return x < 0 ? 0 : (x > top ? top : x); };
  const long long H = pairOf(h, 99), M = pairOf(m, 59), S = pairOf(s, 59);
  c = pairOf(c, 99);
  return {static_cast<int>(H / 10), static_cast<int>(H % 10), static_cast<int>(M / 10), static_cast<int>(M % 10),
          static_cast<int>(S / 10), static_cast<int>(S % 10), static_cast<int>(c / 10), static_cast<int>(c % 10)};
}

void LEDView::setTime(double t) {
  const std::array<int, 8> digits = digitsForTime(t);
  for (std::size_t i = 0; i < 8; ++i) {
    // Frequent updates mostly change the last digits, so the other views keep their image. Index i
    // maps to pair i / 2 and digit i % 2.
    if (digits[i] == mShownDigits[i]) continue;
    mShownDigits[i] = digits[i];
    mLEDDigitViews[i / 2][i % 2]->setImage(ui::StretchableImage(mDigitImages[static_cast<std::size_t>(digits[i])]));
  }
}

void LEDView::drawRect(gfx::Canvas& canvas, const gfx::Rect&) {
  if (mDigit8BacklitBitmap.isNull()) return;
  const gfx::Size cell = cellSize();
  const float v = static_cast<float>(mOverlapWidth);
  for (int p = 0; p < 4; ++p) {
    for (int k = 0; k < 2; ++k) {
      canvas.drawImage(mDigit8BacklitBitmap, gfx::Rect(digitX(p, k, cell.width, v), 0, cell.width, cell.height));
    }
  }
}

void LEDView::turnOn() {
  mIsOn = true;
  for (auto& pair : mLEDDigitViews) {
    for (auto& d : pair) d->setHidden(false);
  }
  for (auto& c : mColonView) c->setAlpha(1.0f);
  setNeedsDisplay();
}

void LEDView::turnOff() {
  mIsOn = false;
  for (auto& pair : mLEDDigitViews) {
    for (auto& d : pair) d->setHidden(true);
  }
  // The separators are dimmed rather than hidden because drawRect() paints unlit shapes for the
  // digits only.
  for (auto& c : mColonView) c->setAlpha(0.25f);
  setNeedsDisplay();
}

std::optional<std::string> LEDView::shownText() const {
  // Reads as empty while switched off, and also before the first setTime(), when the shown digits
  // are still negative.
  if (!mIsOn || mShownDigits[0] < 0) return std::string();
  const auto& d = mShownDigits;
  return core::format("%d%d:%d%d:%d%d.%d%d", d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7]);
}

ui::ImageView* LEDView::digitView(int pair, int digit) const {
  // An index outside the four pairs of two gives nullptr, so callers must check the result.
  if (pair < 0 || pair > 3 || digit < 0 || digit > 1) return nullptr;
  return mLEDDigitViews[static_cast<std::size_t>(pair)][static_cast<std::size_t>(digit)].get();
}

ui::ImageView* LEDView::colonView(int i) const {
  return i >= 0 && i < 3 ? mColonView[static_cast<std::size_t>(i)].get() : nullptr;
}
