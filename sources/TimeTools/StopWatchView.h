// The stopwatch's screen: the running total and the lap in progress on LEDs, the list of laps or
// splits, start/pause, lap/split/reset, the mode switch, mail, help and the upside-down turn.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "App/ToolRegistry.h"
#include "Common/MailComposerStep.h"
#include "Common/BaseView.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/UI/TableView.h"
#include "TimeTools/CStopWatch.h"
#include "TimeTools/CStopWatchDelegate.h"

class DotHoleScreenView;
class HoleScreenView;
class LEDView;
class NinePatchImageView;

namespace ui {
class Button;
class ImageView;
}  // namespace ui

class StopWatchView : public BaseView,
                      public ToolSessionOwner,
                      public CStopWatchDelegate,
                      public ui::TableViewDataSource,
                      public ui::TableViewDelegate {
 public:
  static constexpr const char* kRotateAnimation = "StopWatchRotate";
  static constexpr double kRotateDuration = 0.5;
  static constexpr int kInfoButtonTag = 1357;
  static constexpr int kFooterPatternTag = 1982;
  static constexpr int kCellLabelTag = 1999;
  static constexpr int kMutableTooltipTag = 9986;
  static constexpr int kMinimumRows = 9;
  static constexpr float kSmallLEDScale = 0.43f;

  ~StopWatchView() override;

  void initWithFrame(const gfx::Rect& frame) override;
  void initInfo() override;
  void initSubviews() override;
  void updateFooterViewPosition();
  void createMutableTooltip();
  void showHelp();
  void hideHelp();
  void updateSettingsChanged() {}
  void onOrientationChanged(const core::Notification& notification);
  void rotateViewToOrientation(core::DeviceOrientation orientation, bool animated);

  void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override {}
  void touchesMoved(const ui::TouchSet& touches, const ui::Event& event) override {}
  void touchesEnded(const ui::TouchSet& touches, const ui::Event& event) override;

  void onInfo();
  void onMenu();
  // The stopwatch is never paused from outside: the shell's pause and resume change nothing.
  void stopTimer() {}
  void saveSession() override;
  void pause() override { stopTimer(); }
  void resume() override {}

  void onStartStop();
  void updateStartStopButtonState();
  void updateButtonsState();
  void onLapSplitReset();
  void stopWatch(CStopWatch& stopWatch, double elapsedSeconds) override;
  void formatMail();
  void onMail();
  void updateLapSplitButtonState();
  void modeLabelClicked();
  void onSwitchMode();
  void updateSwitchModeButton();
  // The composer with the subject and the plain body (no attachment), or the no-mail-account
  // alert; either way the texts are dropped once handed over, and nothing else follows.
  void showMailComposer();

  int numberOfSectionsInTableView(ui::TableView& tableView) override { return 1; }
  int tableViewNumberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                    const ui::IndexPath& indexPath) override;
  void tableViewWillDisplayCell(ui::TableView& tableView, ui::TableViewCell& cell, const ui::IndexPath& indexPath) override;

  // ---- for the shell and for checks ----
  // The text row r shows ("Lap 01  -  00 : 00 : 03.27"), empty past the entries.
  std::string rowText(int row) const;
  static bool isSplitMode();
  CStopWatch* stopWatch() const { return mStopWatch.get(); }
  ui::View* layoutView() const { return mLayoutView.get(); }
  LEDView* ledView() const { return mLEDView.get(); }
  LEDView* smallLEDView() const { return mSmallLEDView.get(); }
  ui::Button* startStopButton() const { return mStartStopButton.get(); }
  ui::Button* mailButton() const { return mMailButton.get(); }
  ui::Button* lapSplitButton() const { return mLapSplitButton.get(); }
  ui::Button* switchModeButton() const { return mSwitchModeButton.get(); }
  ui::Button* switchModeTitleButton() const { return mSwitchModeTitleButton.get(); }
  ui::Button* infoButton() const { return mInfoButton.get(); }
  ui::Button* menuButton() const { return mMenuButton.get(); }
  ui::TableView* lapSplitTable() const { return mLapSplitTable.get(); }
  // The image name each button shows now, as set by the state updates.
  const std::string& startStopImageName() const { return mStartStopImage; }
  const std::string& lapSplitImageName() const { return mLapSplitImage; }
  MailComposerStep& mail() const { return *mMail; }

 private:
  std::shared_ptr<ui::Button> makeButton(const std::string& image, void (StopWatchView::*action)(), ui::View& parent);
  void setButtonImage(ui::Button& button, const std::string& image, std::string* remembered);

  std::shared_ptr<ui::View> mLayoutView;
  std::unique_ptr<CStopWatch> mStopWatch;
  std::shared_ptr<LEDView> mLEDView;
  std::shared_ptr<LEDView> mSmallLEDView;
  std::shared_ptr<ui::Button> mStartStopButton;
  std::shared_ptr<ui::Button> mMailButton;
  std::shared_ptr<ui::Button> mLapSplitButton;
  std::shared_ptr<ui::Button> mSwitchModeButton;
  std::shared_ptr<ui::TableView> mLapSplitTable;
  std::shared_ptr<ui::ImageView> mLeftDitchView, mRightDitchView;
  std::shared_ptr<NinePatchImageView> mFrameView;
  std::shared_ptr<DotHoleScreenView> mLedFrameView;
  std::shared_ptr<HoleScreenView> mHoleView;
  std::shared_ptr<ui::Button> mInfoButton, mMenuButton;
  std::shared_ptr<ui::Button> mSwitchModeTitleButton;
  std::optional<std::string> mMailBody, mMailSubject;
  // The shared mail step: the composer on the controller, or the no-mail-account alert.
  std::shared_ptr<MailComposerStep> mMail = std::make_shared<MailComposerStep>();
  std::shared_ptr<ui::View> mFooterPattern;
  std::string mStartStopImage, mLapSplitImage;
  std::array<core::Subscription, 4> mObservers;
};
