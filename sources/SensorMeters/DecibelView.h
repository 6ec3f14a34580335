// The sound-level meter: a gauge with its needle, a scrolling level graph, the maximum, current
// and peak readouts, a caption naming an everyday sound of the level, start/stop, and the log
// mailed from the graph's action panel. It is the sound-level engine's delegate.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Common/BaseView.h"
#include "Common/CustomAlertView.h"
#include "Platform/Core/NotificationCenter.h"
#include "SensorMeters/DecibelDelegate.h"
#include "SensorMeters/MeterExport.h"

// Puts the whole meter screen behind one view. Readings and microphone results reach it as calls
// on its delegate overrides, button presses as calls to its own void methods, and alert answers
// through alertView. The latest current, peak and max values stay in fields here, beside the
// subviews that show them. The export steps are delegated to a MeterExport object. The view owns
// its parts through shared pointers, and the accessors only lend them out, so a pointer taken from
// one must not outlive the view.
class DecibelCameraViewController;
class DecibelCore;
class DecibelGraphView;
class DecibelLEDView;
class DecibelNeedleView;
class DotHoleScreenView;
class HoleScreenView;
class NinePatchImageView;

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

class DecibelView : public BaseView, public DecibelDelegate, public CustomAlertViewDelegate {
 public:
  static constexpr int kInfoButtonTag = 1357;
  static constexpr int kGaugeTag = 1;
  // This name and the archive name below match the csvName and archiveName that MeterExport takes:
  // the first names the entry inside the archive, the second the mailed attachment.
  static constexpr const char* kCsvName = "DecibelData.csv";
  static constexpr const char* kArchiveName = "DecibelData.zip";
  static constexpr const char* kResetMaxMessage = "This will reset max value.\n\nDo you want to continue?";
  static constexpr const char* kRefusedMessage =
      "This app requires access to your device's Microphone.\nPlease enable Microphone access for this app in\n"
      "\"Settings/Privacy/Microphone\"\nor\n\"Settings/Orvanta/Privacy/Microphone (iOS 8+)\"";

  DecibelView();
  ~DecibelView() override;

  // The controller has to be set before this is called, as DecibelViewController::loadView does,
  // so that the export has something to present on.
  void initWithFrame(const gfx::Rect& frame) override;
  void initNotifications() override;
  void initSubviews() override;

  // ---- engine ----
  void updateWithCurrentValue(float current, float average, float peak, float max) override;
  void onMicrophoneInitSuccessful() override;
  void onMicrophoneAccessDenied() override;
  void updateValueDecibel();
  void displayValueDecibel();
  void decibelMeterAnalog(double value);
  void updateSoundLevel(double value);
  void startStopDecibel();
  void startDecibel();
  void pauseDecibel();
  void showAlert();
  void pause() override;
  void resume() override;
  void updateSettingsChanged() {}

  // ---- screen ----
  void showHelp();
  void hideHelp();
  void onInfo();
  void onMenu();
  // The camera mode: opened by the camera key (a flip), closed on kNotifyCloseSonoframe. While
  // it is shown the camera screen is the engine's only delegate.
  void onSonoframe();
  void closeSonoframe();
  ui::Button* cameraButton() const { return mCameraButton.get(); }
  DecibelCameraViewController* sonoframeController() const { return mSonoframeController.get(); }
  // Kept free at the gauge screen's lower right, level with start/stop, in the frame's
  // coordinates.
  gfx::Rect cameraButtonFrame() const { return mCameraButtonFrame; }
  void touchesEnded(const ui::TouchSet& touches, const ui::Event& event) override;
  void showResetMaxValueConfirmView();
  void alertView(CustomAlertView& alert, std::int32_t didDismissWithButtonIndex) override;

  // ---- export ----
  void openActionView();
  void closeActionView();
  void sendDataViaEmail();
  void showClearGraphConfirmView();
  void reset();
  // The engine's log as one text, as the CSV file holds it.
  static std::string logText(const DecibelCore& engine);

  // ---- state, for the shell and for checks ----
  bool previousState() const { return mPreviousState; }
  double currentValue() const { return mCurrentValue; }
  double peakValue() const { return mPeakValue; }
  double maxValue() const { return mMaxValue; }
  double sensitiveValue() const { return mSensitiveValue; }
  std::string startStopImageName() const { return mStartStopImage; }
  // This and the pointer accessors below return null until the member behind them has been
  // assigned. Callers that may run before the screen is built have to test for that.
  ui::View* layoutView() const { return mLayoutView.get(); }
  NinePatchImageView* frameView() const { return mFrameView.get(); }
  DotHoleScreenView* bottomLedScreen() const { return mBottomLedScreen.get(); }
  DotHoleScreenView* gaugeLedScreen() const { return mGaugeLedScreen.get(); }
  HoleScreenView* topLedScreen() const { return mTopLedScreen.get(); }
  DecibelGraphView* graphView() const { return mGraphView.get(); }
  DecibelNeedleView* handView() const { return mHandView.get(); }
  DecibelLEDView* currentLabel() const { return mCurrentLabel.get(); }
  DecibelLEDView* peakLabel() const { return mPeakLabel.get(); }
  DecibelLEDView* maxLabel() const { return mMaxLabel.get(); }
  ui::ImageView* maxView() const { return mMaxView.get(); }
  ui::ImageView* peakView() const { return mPeakView.get(); }
  ui::Label* soundLevelReferenceLabel() const { return mSoundLevelReferenceLabel.get(); }
  ui::Label* refusedLabel() const { return mRefusedLabel.get(); }
  ui::Button* startStopButton() const { return mStartStopButton.get(); }
  ui::Button* infoButton() const { return mInfoButton.get(); }
  ui::Button* menuButton() const { return mMenuButton.get(); }
  CustomAlertView* clearMaxAlert() const { return mClearMaxAlert.get(); }
  // Dereferences mExport without a test, so it may be called only once the exporter exists. The
  // pointer accessors above can report a missing object as null, but a reference cannot.
  MeterExport& exporter() const { return *mExport; }

 private:
  // The action is a pointer to a member of this class that takes nothing and returns nothing.
  // onInfo, onMenu and startStopDecibel fit; a handler that needs the sender or the event does
  // not.
  std::shared_ptr<ui::Button> makeButton(const std::string& image, void (DecibelView::*action)());
  void setStartStopImage(const char* image);
  // Returns a reference, so callers get an engine without a null test. No member here holds the
  // engine, and being static this function cannot depend on the state of one view.
  static DecibelCore& engine();
  static bool soundEnabled();

  std::shared_ptr<ui::View> mLayoutView;
  std::shared_ptr<NinePatchImageView> mFrameView;
  std::shared_ptr<DotHoleScreenView> mBottomLedScreen;
  std::shared_ptr<ui::ImageView> mMaxView;
  std::shared_ptr<ui::ImageView> mPeakView;
  std::shared_ptr<ui::Button> mStartStopButton;
  std::shared_ptr<ui::Button> mInfoButton;
  std::shared_ptr<ui::Button> mMenuButton;
  std::shared_ptr<ui::Button> mCameraButton;
  // Empty while no camera screen is held, and sonoframeController() then returns null.
  std::shared_ptr<DecibelCameraViewController> mSonoframeController;
  bool mSonoframeFlipping = false;
  std::shared_ptr<DecibelNeedleView> mHandView;
  std::shared_ptr<DecibelLEDView> mCurrentLabel;
  std::shared_ptr<DecibelLEDView> mPeakLabel;
  std::shared_ptr<DecibelLEDView> mMaxLabel;
  std::shared_ptr<ui::Label> mSoundLevelReferenceLabel;
  std::shared_ptr<DecibelGraphView> mGraphView;
  std::shared_ptr<HoleScreenView> mTopLedScreen;
  std::shared_ptr<DotHoleScreenView> mGaugeLedScreen;
  std::shared_ptr<ui::ImageView> mGaugeView;
  std::shared_ptr<ui::Label> mRefusedLabel;
  // Held apart from mCameraButton, so the place can be asked for without going through the button.
  gfx::Rect mCameraButtonFrame;
  bool mPreviousState = false;
  // Empty until a confirmation has been created, so clearMaxAlert() may return null.
  std::shared_ptr<CustomAlertView> mClearMaxAlert;
  // Has to be owned by a shared_ptr. MeterExport gives weak_from_this() to its panel and alerts
  // and calls shared_from_this() in their callbacks; without a shared owner the first would be
  // empty and the second would throw.
  std::shared_ptr<MeterExport> mExport;
  // The engine delivers floats and these fields hold doubles. The average that comes with each
  // update has no field of its own here.
  double mCurrentValue = 0;
  double mPeakValue = 0;
  double mMaxValue = 0;
  double mSensitiveValue = 0.1;
  std::string mStartStopImage;
  // Members are destroyed in reverse order, so as the last one declared these subscriptions go
  // before the views and values above. Keep it last when adding members. The size is fixed, so an
  // eighth subscription needs a larger array.
  std::array<core::Subscription, 7> mObservers;
};
