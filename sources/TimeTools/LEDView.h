// Eight seven-segment LED digits, HH:MM:SS.CC, cut from a sprite sheet and laid over backlit
// eights; the stopwatch's look (type 0) or the timers' (any other type).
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

class LEDView : public ui::View {
 public:
  static constexpr std::int32_t kStopWatchType = 0;
  static constexpr std::int32_t kTimerType = 1;
  // The largest time the eight digits hold: 99:59:59.99.
  static constexpr double kLargestTime = 359999.99;

  // Type 0.
  void initWithFrame(const gfx::Rect& frame) override;
  virtual void initWithFrameAndType(const gfx::Rect& frame, std::int32_t type);
  virtual void initImages();
  virtual void initSubviews();
  virtual gfx::Size getFitSize() const;
  virtual std::int32_t getOverlapWidth() const { return mOverlapWidth; }
  // Shows t seconds, each unit truncated; below 0 shows 0, from 100 hours on 99:59:59.99.
  virtual void setTime(double t);
  void drawRect(gfx::Canvas& canvas, const gfx::Rect& rect) override;
  virtual void turnOn();
  virtual void turnOff();

  // The digits for t seconds: hours tens, hours units, minutes ..., hundredths units.
  static std::array<int, 8> digitsForTime(double t);
  // Left edge of digit k (0 tens, 1 units) of pair p, for cells w wide overlapping by v.
  static float digitX(int pair, int digit, float w, float v);

  // What the display reads ("01:02:03.45"); empty while dark or before the first time.
  std::optional<std::string> shownText() const override;
  bool isOn() const { return mIsOn; }
  std::int32_t ledType() const { return mLEDType; }
  ui::ImageView* digitView(int pair, int digit) const;
  ui::ImageView* colonView(int i) const;

 protected:
  std::int32_t mOverlapWidth = 0;
  std::array<std::array<std::shared_ptr<ui::ImageView>, 2>, 4> mLEDDigitViews;
  std::array<std::shared_ptr<ui::ImageView>, 3> mColonView;
  std::array<gfx::Image, 10> mDigitImages;
  std::array<gfx::Image, 2> mColonBitmap;
  std::array<gfx::Image, 2> mDotBitmap;
  gfx::Image mDigit8BacklitBitmap;
  std::int32_t mLEDType = kStopWatchType;

 private:
  gfx::Size cellSize() const;
  // Digits on show (−1: none yet), so an unchanged digit costs nothing.
  std::array<int, 8> mShownDigits{-1, -1, -1, -1, -1, -1, -1, -1};
  bool mIsOn = true;
};
