// The circle that counts 3, 2, 1, 0 before the seismometer's alarm is armed, and that, without
// digits, is the big Stop button of a ringing alarm.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Core/RunLoop.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/View.h"

class CountDownDelegate {
 public:
  virtual ~CountDownDelegate() = default;
  virtual void countDownFinished() {}
  virtual void countDownClicked() {}
};

class CountDownClockView : public ui::View {
 public:
  static constexpr int kTag = 2806;
  static constexpr const char* kLedFont = "DBLCDTempBlack";

  void initWithFrame(const gfx::Rect& frame) override;
  // Not owned.
  void setDelegate(std::weak_ptr<CountDownDelegate> delegate) { mDelegate = std::move(delegate); }
  void startCountDown();
  void timerFired();
  void stopTimer();

  void drawRect(gfx::Canvas& canvas, const gfx::Rect& rect) override;
  void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override;
  void touchesMoved(const ui::TouchSet& touches, const ui::Event& event) override {}
  void touchesEnded(const ui::TouchSet& touches, const ui::Event& event) override {}
  void touchesCancelled(const ui::TouchSet& touches, const ui::Event& event) override {}

  std::int32_t count() const { return mCount; }
  bool isCounting() const { return mTimer.isActive(); }
  // What the circle shows: the count while counting, "Stop" without digits.
  std::string shownReading() const;
  // The headless dump reads the count or "Stop", which the circle draws.
  std::optional<std::string> shownText() const override { return shownReading(); }

 private:
  void initSubviews();
  std::shared_ptr<ui::Label> createLabelWithBackgroundInRect(const gfx::Rect& rect, const std::string& text);

  std::int32_t mCount = 3;
  core::Timer mTimer;
  std::array<std::shared_ptr<ui::Label>, 2> mLedLabel;
  std::weak_ptr<CountDownDelegate> mDelegate;
};
