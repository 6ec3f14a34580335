// The balloon a timer shows when its time is up: its message and "[Tap to dismiss]" over the
// whole row, popping in with a bounce; a touch silences the timer and shrinks it away, and the row
// then takes it off the screen.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Common/BaseView.h"
#include "Common/Extensions/ImageExtensions.h"
#include "Platform/Graphics/Font.h"

class TimerCell;

namespace ui {
class Label;
}

class TimerAlertView : public BaseView {
 public:
  static constexpr int kFirstTag = 4006;
  static constexpr int kMaxMessageLines = 5;
  static constexpr const char* kDismissText = "[Tap to dismiss]";
  static constexpr const char* kDefaultMessage = "Timer done!";
  static constexpr double kShowPhase1 = 0.1, kShowPhase2 = 0.1, kShowPhase3 = 0.05, kHideDuration = 0.3;
  static constexpr float kHiddenScale = 0.001f;

  // Placed over the cell's row (the cell must lie in its superview already); hidden until show.
  void initWithTimerID(std::int32_t index, const std::shared_ptr<TimerCell>& cell);
  void show();
  void hide();
  void onDismiss();
  void updateContents();
  void layoutSubviews() override;
  void drawRect(gfx::Canvas& canvas, const gfx::Rect& rect) override;

  void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override;
  void touchesMoved(const ui::TouchSet& touches, const ui::Event& event) override {}
  void touchesEnded(const ui::TouchSet& touches, const ui::Event& event) override {}

  // The message, for checks and the dump.
  const ui::Label& messageLabel() const { return *mMessageLabel; }
  std::int32_t activeIndex() const { return mActiveIndex; }
  // Whether the frame is drawn mirrored (even indexes), so neighbouring balloons alternate.
  bool isMirrored() const { return mActiveIndex % 2 == 0; }
  bool isHiding() const { return mHiding; }
  std::optional<std::string> shownPicture() const override { return std::string("timer_alert_frame_ninepatch.png"); }

 private:
  bool indexInRange() const;
  void runShowPhase(int phase);

  std::int32_t mActiveIndex = 0;
  std::shared_ptr<ui::Label> mMessageLabel;
  gfx::Font mMessageFont;
  NinePatchSizes mContentSizes{0, 0, 0, 0};
  // The row it was made for; the row outlives it on the screen, but nothing here keeps it.
  std::weak_ptr<TimerCell> mCell;
  bool mHiding = false;
};
