// The metronome's screen: the top row, the glowing tempo read-out, the main LED with the time
// signature, the subdivision glyph and the beat and subdivision nodes, the panel with volume,
// subdivision button, tempo wheel, tap and start/stop; the beats that light the nodes and the
// flash; the lock, the number pad, the four popups, help and the upside-down turn.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "Common/BaseView.h"
#include "Common/NumpadView.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Graphics/Image.h"
#include "TimeTools/BeatPlan.h"
#include "TimeTools/LoadView.h"
#include "TimeTools/MeterListView.h"
#include "TimeTools/MetronomeBeatSource.h"
#include "TimeTools/SaveView.h"
#include "TimeTools/SubdivisionListView.h"
#include "TimeTools/TempoPadEntry.h"

// Declares one view that owns the drawn parts, the engine state and the overlays of the metronome.
// A beat source drives the ticks, mPlan supplies the beat and subdivision counts, and a tick
// travels as a BeatPlan::Tick or as a pair of indices to the code that lights the nodes. The
// number pad and the popups answer through the delegate interfaces the class implements, and a
// popup counts as open while its pointer is set. Parts are held by shared pointer and handed out
// as plain pointers, and the beat source may be swapped only while the engine is stopped.
class DotHoleScreenView;
class FractionLabel;
class LedScreenView;
class MetronomeFlashView;
class MetronomeVolumeControl;
class MetronomeWheelView;
class NinePatchImageView;
class TapView;
class TooltipView;
class UILabel_VerticalAlignmentSupported;

namespace ui {
class Button;
class Control;
class ImageView;
class Label;
}  // namespace ui

// One object is the delegate of the pad and of all four popups, so their results arrive as calls
// on this class and not as return values. Each popup has a callback of its own, which tells them
// apart without a tag.
class MetronomeView : public BaseView,
                      public NumpadViewDelegate,
                      public LoadViewDelegate,
                      public SaveViewDelegate,
                      public MeterListViewDelegate,
                      public SubdivisionListViewDelegate {
 public:
  static constexpr const char* kRotateAnimation = "MetronomeRotate";
  static constexpr double kRotateDuration = 0.5;
  static constexpr const char* kDimAnimation = "dimAnimation";
  // fadeOut() takes the animation's name, so beat and subdivision blinks carry different names and
  // can be told apart when one tick starts both.
  static constexpr const char* kBlinkBeatAnimation = "blinkBeatNode";
  static constexpr const char* kBlinkSubdivisionAnimation = "blinkSubdivisionNode";
  static constexpr int kInfoButtonTag = 1357;
  // The two counts size mNodeBlue and mNodeOrange, so valid node indices run from 0 to 12 for
  // beats and from 0 to 7 for subdivisions.
  static constexpr int kBeatNodeCount = 13;
  static constexpr int kSubdivisionNodeCount = 8;
  static constexpr const char* kNotice = "Tap here to change time signature";

  ~MetronomeView() override;

  void initWithFrame(const gfx::Rect& frame) override;
  void initInfo() override;
  void initNotifications() override;
  void initImages() override;
  void initSubviews() override;

  // ---- screen ----
  float calculateButtonSpace() const;
  void layoutLabels();
  void initMainLedScreen();
  void updateMeterLabel();
  void layoutMeterNodes();
  void updateSubdivisionButtonLabel();
  void changeNode();
  void updateScreen();
  void setDisplayBPMLabel(bool editing);
  void onOrientationChanged(const core::Notification& notification);
  void rotateViewToOrientation(core::DeviceOrientation orientation, bool animated);

  // ---- beats ----
  void startMetronome();
  void stopMetronome();
  void resetBeatState();
  void runNode(const BeatPlan::Tick& tick);
  void blinkBeatNode();
  void blinkSubdivisionNode();
  void pause() override;
  void resume() override;
  void changeBPM();
  void onUpdateFlashState();
  void initFlashView();
  void removeFlashView();
  void showFlashView();
  void hideFlashView();

  // ---- controls ----
  void onMenu();
  void onInfo();
  void toggleButton(ui::Control& button);
  void applyLockState(bool locked);
  void doModal(bool modal);
  void slideVolume();
  void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override;
  // The empty body keeps the base class's handling of moves from running here, so a drag is
  // noticed only where it begins and ends.
  void touchesMoved(const ui::TouchSet& touches, const ui::Event& event) override {}
  void touchesEnded(const ui::TouchSet& touches, const ui::Event& event) override;
  void showNumpadView();
  void hideNumpadView();
  void numpad(NumpadView& pad, const std::string& keycode) override;
  void numpadDidClosed() override;
  void openLoadView();
  void closeLoadView();
  void loadFromList();
  void openSaveView();
  void closeSaveView();
  void openMeterListView();
  void closeMeterListView();
  void openSubdivisionListView();
  void closeSubdivisionListView();
  // These four are reports from an open popup, not commands: loadView() here loads nothing by
  // itself, it is what a LoadView calls on its delegate. Opening and closing go through the open
  // and close methods above.
  void loadView(LoadView& view, bool didChangedValue) override;
  void saveView(SaveView& view, bool didChangedValue) override;
  void meterListView(MeterListView& view, bool didChangedValue) override;
  void subdivisionListView(SubdivisionListView& view, bool didChangedValue) override;
  void showHelp();
  void hideHelp();

  // ---- for the shell, the tests and the benchmarks ----
  // Replaces what drives the beats (a stopped engine only).
  void setBeatSource(std::unique_ptr<MetronomeBeatSource> source);
  // Dereferences the pointer directly, so a source must be in place before the call. The view owns
  // the source; a reference kept from here does not outlast its replacement.
  MetronomeBeatSource& beatSource() const { return *mBeatSource; }
  bool isPlaying() const { return mIsPlaying; }
  // Both counts are read from the plan on each call, so there is no second copy to keep in step.
  // mSubDuration, by contrast, is stored separately and must be brought up to date whenever tempo
  // or subdivision changes.
  int subdivCount() const { return mPlan.subdivCount(); }
  int beatCount() const { return mPlan.beatCount(); }
  float subDuration() const { return mSubDuration; }
  int shownBPM() const { return mBPM; }
  // The accessors from here on lend plain pointers without ownership. They give null while the
  // part does not exist, and a popup's pointer must not be kept past its closing.
  ui::View* layoutView() const { return mLayoutView.get(); }
  ui::Button* menuButton() const { return mMenuButton.get(); }
  ui::Button* infoButton() const { return mInfoButton.get(); }
  ui::Button* loadButton() const { return mLoadButton.get(); }
  ui::Button* saveButton() const { return mSaveButton.get(); }
  ui::Button* lockButton() const { return mLockButton.get(); }
  ui::Button* startStopButton() const { return mStartStopButton.get(); }
  ui::Button* subdivisionButton() const { return mSubdivisionButton.get(); }
  ui::Label* subdivisionButtonLabel() const { return mSubdivisionButtonLabel.get(); }
  LedScreenView* ledFrameView() const { return mLedFrameView.get(); }
  // The mask keeps the index inside the two-element array: 2 gives element 0, 3 gives element 1,
  // and -1 also gives 1. meterLabel() and blinkNodeView() wrap the same way.
  UILabel_VerticalAlignmentSupported* label(int i) const { return mLabelArray[static_cast<std::size_t>(i & 1)].get(); }
  NinePatchImageView* frameView() const { return mFrameView.get(); }
  DotHoleScreenView* mainLedScreen() const { return mMainLedScreen.get(); }
  ui::Label* noticeLabel() const { return mNoticeLabel.get(); }
  FractionLabel* meterLabel(int i) const { return mMeterLabel[static_cast<std::size_t>(i & 1)].get(); }
  ui::Label* subdivisionLabel() const { return mSubdivisionLabel.get(); }
  // Unlike label(), this does not wrap: the caller must stay below kBeatNodeCount, and a negative
  // index turns into a huge one in the cast. subdivisionNode() has the same rule with
  // kSubdivisionNodeCount.
  ui::ImageView* beatNode(int i) const { return mNodeBlue[static_cast<std::size_t>(i)].get(); }
  ui::ImageView* subdivisionNode(int i) const { return mNodeOrange[static_cast<std::size_t>(i)].get(); }
  ui::ImageView* blinkNodeView(int i) const { return mBlinkNodeView[static_cast<std::size_t>(i & 1)].get(); }
  MetronomeVolumeControl* volumeControl() const { return mVolumeControl.get(); }
  MetronomeWheelView* wheelView() const { return mWheelView.get(); }
  TapView* tapButton() const { return mTapButton.get(); }
  MetronomeFlashView* flashView() const { return mFlashView.get(); }
  NumpadView* numpadView() const { return mNumpadView.get(); }
  LoadView* loadPopup() const { return mLoadView.get(); }
  SaveView* savePopup() const { return mSaveView.get(); }
  MeterListView* meterListPopup() const { return mMeterListView.get(); }
  SubdivisionListView* subdivisionListPopup() const { return mSubdivisionListView.get(); }
  // The lock lasts only for this expression, so the result stays valid only as long as some other
  // owner holds the tooltip. Null means it is already gone.
  TooltipView* volumeTooltip() const { return mVolumeTooltip.lock().get(); }
  const std::string& startStopImageName() const { return mStartStopImage; }

 private:
  std::shared_ptr<ui::Button> makeButton(const std::string& image, ui::View& parent);
  void setButtonImage(ui::Button& button, const std::string& image);
  void setStartStopImage(const std::string& image);
  void showBPM();
  BeatPlan::Pattern currentPattern() const;
  // The subdivision index comes first and the beat index second; both are int, so swapped
  // arguments would compile without a warning.
  void onTickHeard(int subdivisionIndex, int beatIndex);
  void fadeOut(ui::View& view, const char* animation, float seconds);
  // Rests on the pointers alone, so closing a popup has to reset its pointer or this keeps
  // answering true. The number pad and help are not counted.
  bool popupOpen() const { return mLoadView || mSaveView || mMeterListView || mSubdivisionListView; }
  int pickerMargin() const;
  // Takes the base view type so that any of the four popups fits; the typed pointer that
  // popupOpen() tests has to be set separately.
  void addPopup(const std::shared_ptr<ui::View>& popup);
  // Being const, it cannot record the result in mVolumeTooltip; the caller does that and must also
  // see that something owns the tooltip.
  std::shared_ptr<TooltipView> makeTooltip(const std::string& text, std::int32_t anchor, float position,
                                           gfx::Point point) const;

  std::shared_ptr<ui::View> mLayoutView;
  std::shared_ptr<ui::Button> mMenuButton, mInfoButton, mLoadButton, mSaveButton, mLockButton;
  std::shared_ptr<LedScreenView> mLedFrameView;
  std::array<std::shared_ptr<UILabel_VerticalAlignmentSupported>, 2> mLabelArray;
  std::shared_ptr<NinePatchImageView> mFrameView;
  std::shared_ptr<DotHoleScreenView> mMainLedScreen;
  std::shared_ptr<ui::Label> mNoticeLabel;
  std::array<std::shared_ptr<FractionLabel>, 2> mMeterLabel;
  std::shared_ptr<ui::Label> mSubdivisionLabel;
  std::array<std::shared_ptr<ui::ImageView>, kBeatNodeCount> mNodeBlue;
  std::array<std::shared_ptr<ui::ImageView>, kSubdivisionNodeCount> mNodeOrange;
  std::array<std::shared_ptr<ui::ImageView>, 2> mBlinkNodeView;
  std::shared_ptr<MetronomeVolumeControl> mVolumeControl;
  std::shared_ptr<ui::Button> mSubdivisionButton;
  std::shared_ptr<ui::Label> mSubdivisionButtonLabel;
  std::shared_ptr<MetronomeWheelView> mWheelView;
  std::shared_ptr<TapView> mTapButton;
  std::shared_ptr<ui::Button> mStartStopButton;
  gfx::Image mBlueGlowedImage, mBlueDimmedImage, mOrangeGlowedImage, mOrangeDimmedImage;
  int mBPM = 120;

  // The engine: the counters stand at the next tick to be heard.
  std::unique_ptr<MetronomeBeatSource> mBeatSource;
  BeatPlan mPlan;
  // The starting value agrees with mBPM: 60 / 120 = 0.5 seconds for one tick per beat.
  float mSubDuration = 0.5f;
  bool mIsPlaying = false;
  bool mCacheFlashEnable = false;
  bool mCacheFlashOnFirstBeat = true;
  std::shared_ptr<MetronomeFlashView> mFlashView;

  std::shared_ptr<NumpadView> mNumpadView;
  int mLastBPM = 120;
  // mIsVirginEdit lives in the entry: true from the pad's opening until its first key.
  TempoPadEntry mPadEntry;
  bool mPadClosing = false;
  int mEditIndex = 1;
  // For these four, null means closed. A new popup type needs its pointer added to popupOpen()
  // too.
  std::shared_ptr<LoadView> mLoadView;
  std::shared_ptr<SaveView> mSaveView;
  std::shared_ptr<MeterListView> mMeterListView;
  std::shared_ptr<SubdivisionListView> mSubdivisionListView;
  // Weak, so the view does not keep the tooltip alive and needs no reset once its last owner lets
  // go.
  std::weak_ptr<TooltipView> mVolumeTooltip;
  std::string mStartStopImage;
  // Members are destroyed in reverse order, so as the last one the subscriptions go first, while
  // the views and the engine still exist. Keep it last, and enlarge the array before adding a
  // sixth.
  std::array<core::Subscription, 5> mObservers;
};
