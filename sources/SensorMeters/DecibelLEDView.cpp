// The readouts' LED digits.
#include "SensorMeters/DecibelLEDView.h"

#include <algorithm>
#include <cmath>

#include "App/Dimens.h"
#include "Common/Extensions/ImageExtensions.h"
#include "Platform/UI/ImageView.h"

namespace {

// The strips are cut into equal cells, so these counts must match the pictures; a wrong one shifts
// every digit.
constexpr int kStopWatchCells = 15;
constexpr int kTimerCells = 13;
// Cells 0 to 9 are the digits in order, and the next one is the digit with no segment lit.
constexpr int kUnlitCell = 10;

}  // namespace

void DecibelLEDView::initWithFrame(const gfx::Rect& frame, std::int32_t digitCount, const std::string& imageName) {
  ui::View::initWithFrame(frame);
  setBackgroundColor(gfx::Color::clear());
  setUserInteractionEnabled(false);
  mFile = imageName;
  // Held within the size of the view and digit arrays, since the loops below trust it as their
  // bound. The pictures must be loaded before initSubviews(), which takes its positions from their
  // sizes.
  mNumberOfDigit = std::clamp<std::int32_t>(digitCount, 1, kMaxPlaces);
  initImages();
  initSubviews();
}

void DecibelLEDView::initImages() {
  const bool stopwatch = mFile == kStopWatchSet;
  const gfx::Image strip = loadImageWithName(stopwatch ? "stopwatch_digits.png" : "timer_digits.png");
  const int cells = stopwatch ? kStopWatchCells : kTimerCells;
  mOverlapWidth = dimenInt(stopwatch ? "STOPWATCH_LED_NUMBER_OVERLAP_SIZE" : "TIMER_LED_NUMBER_OVERLAP_SIZE");
  const gfx::Size size = strip.size();
  const float w = size.width / static_cast<float>(cells);
  auto cell = [&](int i) {
    // If the strip is missing, each cell becomes an empty picture and the readout has no size, but
    // setNumber() and shownDigit() still work.
    return strip.isNull() ? gfx::Image() : imageInRect(strip, gfx::Rect(w * static_cast<float>(i), 0, w, size.height));
  };
  for (int i = 0; i < 10; ++i) mDigitImages[static_cast<std::size_t>(i)] = cell(i);
  mDigit8BacklitBitmap = cell(kUnlitCell);
}

void DecibelLEDView::initSubviews() {
  const gfx::Size unlit = mDigit8BacklitBitmap.size();
  const gfx::Size digit = mDigitImages[0].size();
  const float v = static_cast<float>(mOverlapWidth);
  for (int i = 0; i < mNumberOfDigit; ++i) {
    const float fi = static_cast<float>(i);
    // Neighbouring places overlap by v, so the step is the width less v: pictures 20 wide with an
    // overlap of 4 start at 0, 16 and 32. The unlit digit is added first and so lies behind the
    // lit one.
    auto back = ui::make<ui::ImageView>(gfx::Rect(fi * (unlit.width - v), 0, unlit.width, unlit.height));
    back->setImage(ui::StretchableImage(mDigit8BacklitBitmap));
    addSubview(back);
    auto view = ui::make<ui::ImageView>(gfx::Rect(fi * (digit.width - v), 0, digit.width, digit.height));
    addSubview(view);
    mLEDDigitViews[static_cast<std::size_t>(i)] = view;
  }
  // A new readout shows 0 in every place.
  std::array<int, kMaxPlaces> zeros{};
  show(zeros);
}

std::array<int, DecibelLEDView::kMaxPlaces> DecibelLEDView::placesFor(std::int32_t n, std::int32_t places) {
  places = std::clamp<std::int32_t>(places, 1, kMaxPlaces);
  std::int32_t largest = 1;
  for (int i = 0; i < places; ++i) largest *= 10;
  // Three places cannot hold 1000: the readout stays on its largest number instead of reading
  // past its digit pictures.
  n = std::clamp<std::int32_t>(n, 0, largest - 1);
  std::array<int, kMaxPlaces> out{};
  out.fill(-1);
  // Splits from the highest place down, and leading zeros stay unlit. For 42 in three places the
  // divisors 100, 10 and 1 give -1, 4, 2. A zero after a lit digit is shown, so 105 gives 1, 0, 5,
  // and the last place is lit even for 0.
  std::int32_t divisor = largest / 10;
  bool lit = false;
  for (int i = 0; i < places; ++i) {
    const int d = static_cast<int>(n / divisor);
    n %= divisor;
    divisor /= 10;
    lit = lit || d != 0 || i == places - 1;
    out[static_cast<std::size_t>(i)] = lit ? d : -1;
  }
  return out;
}

void DecibelLEDView::setNumber(std::int32_t n) {
  // A negative number leaves the readout as it was, whereas placesFor() on its own would turn it
  // into 0.
  if (n < 0) return;
  show(placesFor(n, mNumberOfDigit));
}

// Updates the remembered digits, the text and the pictures in one pass so that they agree. An
// unlit place, -1, becomes a space in the text and the unlit picture on screen.
void DecibelLEDView::show(const std::array<int, kMaxPlaces>& digits) {
  mShownText.clear();
  for (int i = 0; i < mNumberOfDigit; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const int d = digits[k];
    mShown[k] = d;
    mShownText += d < 0 ? ' ' : static_cast<char>('0' + d);
    if (mLEDDigitViews[k])
      mLEDDigitViews[k]->setImage(ui::StretchableImage(d < 0 ? mDigit8BacklitBitmap : mDigitImages[static_cast<std::size_t>(d)]));
  }
}

gfx::Size DecibelLEDView::getFitSize() const {
  const auto& first = mLEDDigitViews[0];
  const auto& last = mLEDDigitViews[static_cast<std::size_t>(mNumberOfDigit - 1)];
  if (!first || !last) return {};
  // Measured from the first place's left edge to the last one's right edge, because adding up the
  // widths would count each overlap twice. Three places 20 wide with an overlap of 4 give 52.
  return {std::trunc(last->frame().maxX() - first->frame().minX()), std::trunc(first->frame().size.height)};
}

ui::ImageView* DecibelLEDView::digitView(int place) const {
  if (place < 0 || place >= mNumberOfDigit) return nullptr;
  return mLEDDigitViews[static_cast<std::size_t>(place)].get();
}

int DecibelLEDView::shownDigit(int place) const {
  // The result -1 stands both for a place that does not exist and for one that is unlit.
  if (place < 0 || place >= mNumberOfDigit) return -1;
  return mShown[static_cast<std::size_t>(place)];
}
