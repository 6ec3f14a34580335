// The wheel menu: a full-screen tool-selection screen with the LED strip (code and name of the
// item at the top of the wheel), the wheel in the lower square under its shutter, and the LED
// icon ring in the wheel's window. It opens and closes in chains of named animations and turns
// with the device within the chosen mode.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "App/MenuWheel.h"
#include "Common/BaseView.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Value.h"
#include "Platform/UI/AnimationDelegate.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

class LedScreenView;
class ShutterView;
class SubMenuWheel;

class MenuView : public BaseView, public ui::AnimationDelegate, public MenuWheelOwner {
 public:
  static constexpr const char* kMenuDidOpaque = "menuDidOpaque";
  static constexpr const char* kMenuDidTransparent = "menuDidTransparent";
  static constexpr const char* kMenuDidTransitionOpen = "menuDidTransitionOpen";
  static constexpr const char* kMenuDidTransitionClose = "menuDidTransitionClose";
  static constexpr const char* kMenuDidRotate = "menuDidRotate";
  static constexpr double kStepDuration = 0.3;
  static constexpr double kPauseBeforeOpening = 0.2;
  static constexpr double kPauseAfterClosing = 0.05;

  // The application delegate's part in the sequences; each runs on the main loop's next turn.
  struct DelegateCalls {
    std::function<void()> hideCurrentTool;
    std::function<void(int index)> precreateTool;
    std::function<void()> resume;
  };
  // The calls go to gAppDelegate unless set otherwise (tests).
  // The pictures building the menu and its parts loads, in the order it loads them.
  static const std::vector<std::string_view>& pictureNames();

  static void setDelegateCalls(DelegateCalls calls);
  static void resetDelegateCalls();

  using BaseView::initWithFrame;
  // frame: the whole screen; the second rectangle is not used.
  void initWithFrame(const gfx::Rect& frame, const gfx::Rect& unused);

  void show();
  void onOK(const core::Value& item) override;
  void updateLabels(int index);
  void updateLabelsWithObject(const core::Value& item) override;
  void setPositionSubviews(bool away, bool animated);
  void setAlphaBackground(bool transparent, bool animated);
  void rotateViewToOrientation(core::DeviceOrientation orientation, bool animated);
  void onOrientationChanged(const core::Notification& notification);
  void updateSettingsChanged();
  void animationDidStop(const std::string& identifier, bool finished, void* context) override;
  void drawRect(gfx::Canvas& canvas, const gfx::Rect& rect) override;
  // While the menu closes it stays in front of the instrument being built beneath it, also once
  // its alpha is down: no touch may get through to that instrument before the menu has gone.
  ui::View* hitTest(gfx::Point point, const ui::Event* event) override;

  // For the tests and the host.
  MenuWheel& wheel() const { return *mMenuWheel; }
  ShutterView& shutter() const { return *mShutterView; }
  SubMenuWheel& ring() const { return *mSubMenuWheel; }
  LedScreenView& ledStrip() const { return *mLedFrameView; }
  ui::Label& codeLabel() const { return *mCodeLabel; }
  ui::Label& nameLabel() const { return *mNameLabel; }
  ui::ImageView& ledWindow() const { return *mLedWindow; }
  bool isOK() const { return mIsOK; }
  bool isRunningSequence() const { return mSequence == Sequence::Opening || mSequence == Sequence::Closing; }

 private:
  enum class Sequence { Hidden, Opening, Open, Closing };

  void buildSubviews();
  void placeWheelParts(gfx::Point centre);

  std::shared_ptr<LedScreenView> mLedFrameView;
  std::shared_ptr<ui::Label> mCodeLabel;
  std::shared_ptr<ui::Label> mNameLabel;
  std::shared_ptr<ShutterView> mShutterView;
  std::shared_ptr<MenuWheel> mMenuWheel;
  std::shared_ptr<SubMenuWheel> mSubMenuWheel;
  std::shared_ptr<ui::ImageView> mLedWindow;
  bool mIsOK = false;
  Sequence mSequence = Sequence::Hidden;
  core::Subscription mPickerObserver;
  core::Subscription mOrientationObserver;
};
