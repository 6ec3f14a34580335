// A whole number of up to three places as LED digits cut from a digit strip, over unlit digits;
// leading zeros stay unlit. The sound-level meter's maximum, current and peak readouts.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Graphics/Image.h"
#include "Platform/UI/View.h"

namespace ui {
class ImageView;
}

class DecibelLEDView : public ui::View {
 public:
  static constexpr int kMaxPlaces = 3;
  static constexpr const char* kStopWatchSet = "stopwatch";

  // `imageName` "stopwatch" picks the stopwatch strip, anything else the timer strip; the number
  // of places is held to 1–3.
  virtual void initWithFrame(const gfx::Rect& frame, std::int32_t digitCount, const std::string& imageName);
  virtual void initImages();
  virtual void initSubviews();
  // A negative number changes nothing; one too large for the places shows all nines.
  virtual void setNumber(std::int32_t n);
  virtual gfx::Size getFitSize() const;

  // The places as they read: a digit each, a blank for an unlit place (" 97").
  std::optional<std::string> shownText() const override { return mShownText; }
  std::int32_t numberOfDigits() const { return mNumberOfDigit; }
  std::int32_t overlapWidth() const { return mOverlapWidth; }
  ui::ImageView* digitView(int place) const;
  // The place's digit, or -1 when it is unlit.
  int shownDigit(int place) const;

  // The digit (0–9) or -1 (unlit) of each place for n on `places` places, most significant first.
  static std::array<int, kMaxPlaces> placesFor(std::int32_t n, std::int32_t places);

 private:
  void show(const std::array<int, kMaxPlaces>& digits);

  std::string mFile;
  std::int32_t mNumberOfDigit = kMaxPlaces;
  std::array<std::shared_ptr<ui::ImageView>, kMaxPlaces> mLEDDigitViews;
  std::array<gfx::Image, 10> mDigitImages;
  gfx::Image mDigit8BacklitBitmap;
  std::int32_t mOverlapWidth = 0;
  std::array<int, kMaxPlaces> mShown{};
  std::string mShownText;
};
