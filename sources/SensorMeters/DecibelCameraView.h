// The sound-level meter's camera mode: a square viewfinder with the live picture and the level
// laid over it, the capture or import of a photograph, photo effects, and sharing a picture with
// the reading, time, date and place drawn in.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Common/BaseView.h"
#include "Platform/Core/DateFormatter.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Devices/LocationManager.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/MailComposeViewController.h"
#include "Platform/UI/OpenInSheet.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/ScrollView.h"
#include "SensorMeters/CaptureSessionManager.h"
#include "SensorMeters/DecibelDelegate.h"
#include "SensorMeters/SonoframeLayout.h"
#include "SensorMeters/SonoframeMessaging.h"
#include "SensorMeters/SonoframeNeedleView.h"
#include "SensorMeters/UICustomPageControl.h"

// Declares one view that is a screen, a listener to the sound-level engine and the delegate of the
// mail composer. The engine's poll delivers levels through the DecibelDelegate methods, and the
// view holds one set of four for the live reading and a second set for the captured one. Buttons,
// touches and timers drive everything else, so state that must outlast a single call, such as the
// mode, the pan in progress and the pictures, sits in members. The overlay exists as three
// parallel pages, which is why most labels come in arrays. The accessors lend out what the view
// owns and pass no ownership on.
class SocialShareView;
class SonoframeSettingsView;
class ImageEditorView;

// The engine keeps its delegates as weak_ptr, so this view has to be owned by a shared_ptr
// elsewhere to receive levels, and being registered does not keep it alive.
// DecibelCameraViewController makes it with ui::make, hands it to setView and then passes itself
// to setController.
class DecibelCameraView : public BaseView, public DecibelDelegate, public ui::MailComposeDelegate {
 public:
  static constexpr const char* kCameraPermissionText =
      "This app requires access to your device's Camera.\nPlease enable Camera access for this app in\n"
      "\"Settings/Privacy/Camera\"\nor\n\"Settings/Orvanta/Privacy/Camera (iOS 8+)\"";
  static constexpr const char* kMicrophonePermissionText =
      "This app requires access to your device's Microphone.\nPlease enable Microphone access for this app in\n"
      "\"Settings/Privacy/Microphone\"\nor\n\"Settings/Orvanta/Privacy/Microphone (iOS 8+)\"";
  static constexpr int kFilterTagBase = 100;
  static constexpr int kImageEditorTag = 1998;
  static constexpr int kFlashButtonTag = 123;
  static constexpr float kFlickSpeed = 300;
  static constexpr double kPanelSlideDuration = 0.35;
  // The eight effects and "None", as the filter grid shows them (row by row).
  static const std::array<const char*, 9>& filterNames();

  void initWithFrame(const gfx::Rect& frame) override;
  ~DecibelCameraView() override;

  // DecibelDelegate.
  void updateWithCurrentValue(float current, float average, float peak, float max) override;
  // DecibelCore calls this from the main loop once the permission answer has been posted there, so
  // it may touch the controls directly. The answer can come long after the request, when the
  // screen is already showing.
  void onMicrophoneAccessDenied() override;

  void endSession();
  void imagePickedFromGallery(const gfx::Image& image);

  // Controls.
  void backToDecibel();
  void onSettings();
  void captureImage();
  void openGallery();
  void changeFlashMode();
  void switchCameraType();
  void changeToCaptureMode();
  void changeToShareMode();
  void openFilter();
  void closeFilter();
  void applyFilter(int index);
  void openShareView();
  void closeShareView();
  void onShareSelection(const std::string& label);
  void onShareFinished();
  void updateDateTimeLabels();
  void decibelMeterAnalog(double level);
  void showHUD();
  void hideHUD();
  void removeHUD();
  void turnToPage(int page);

  void mailComposeController(ui::MailComposeViewController& controller, ui::MailComposeResult result) override;

  void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override;
  void touchesMoved(const ui::TouchSet& touches, const ui::Event& event) override;
  void touchesEnded(const ui::TouchSet& touches, const ui::Event& event) override;
  void touchesCancelled(const ui::TouchSet& touches, const ui::Event& event) override;
  // With the side panel open the whole screen takes touches (a tap closes it, a pan drags it).
  ui::View* hitTest(gfx::Point point, const ui::Event* event) override;

  // ---- what tests and scripts read ----
  int mode() const { return mMode; }
  bool isFrozen() const { return mStopUpdateDecibel; }
  const SonoframeLayout& layout() const { return mLayout; }
  // This accessor and those like it return a borrowed pointer out of a shared_ptr. It is null
  // until the control has been made and must not be deleted or kept beyond the view's life.
  ui::Button* captureButton() const { return mCaptureButton.get(); }
  ui::Button* flashButton() const { return mFlashButton.get(); }
  ui::Button* switchButton() const { return mSwitchButton.get(); }
  ui::Button* galleryButton() const { return mGalleryButton.get(); }
  ui::Button* backToCaptureButton() const { return mBackToCaptureButton.get(); }
  ui::Button* filterButton() const { return mFilterButton.get(); }
  ui::Button* backButton() const { return mBackButton.get(); }
  ui::Button* settingsButton() const { return mSettingsButton.get(); }
  ui::ImageView* previewView() const { return mPreviewView.get(); }
  ui::View* filterPanel() const { return mFilterPreview.get(); }
  SocialShareView* shareView() const { return mSocialShareView.get(); }
  SonoframeSettingsView* settingsView() const;
  ui::Label* permissionLabel() const { return mPermissionNotificationLabel.get(); }
  // The page indexes the array without a check, so it must be 0, 1 or 2.
  ui::Label* bigValueLabel(int page) const { return mBigValueLabel[page].get(); }
  // The index here picks one of three value labels and is not named a page as in the neighbouring
  // accessors; it must also be 0 to 2.
  ui::Label* valueLabel(int i) const { return mValueLabels[i].get(); }
  ui::Label* timeLabel(int page) const { return mTimeLabel[page].get(); }
  // There are date labels for pages 0 and 1 alone. Page 2 gives nullptr although timeLabel(2) has
  // an entry, so callers that walk all three pages must test the result.
  ui::Label* dateLabel(int page) const { return page < 2 ? mDateLabel[page].get() : nullptr; }
  ui::View* infoView(int page) const { return mInfoView[page].get(); }
  SonoframeNeedleView* handView() const { return mHandView.get(); }
  UICustomPageControl* pageControl() const { return mPageCtrl.get(); }
  ui::ScrollView* overlayScrollView() const { return mScrollView.get(); }
  ui::ProgressHUD* hud() const { return mHud.get(); }
  // Both picture accessors return references to members, so a caller that needs the picture as it
  // is now has to copy it before the next capture, import or effect replaces it.
  const gfx::Image& originImage() const { return mOriginImage; }
  const gfx::Image& sharedImage() const { return mImage; }
  const std::optional<std::string>& locationName() const { return mLocationName; }
  CaptureSessionManager* captureSession() const { return mCaptureSessionManager.get(); }
  ui::OpenInSheet* documentController() const { return mDocumentController.get(); }
  // Returned by value in the order current, average, peak, maximum, the same order in which the
  // engine passes them to updateWithCurrentValue, so the result stays as read when the members
  // change later.
  std::array<int, 4> capturedValues() const {
    return {mCapturedCurrentValue, mCapturedAverageValue, mCapturedPeakValue, mCapturedMaxValue};
  }

 private:
  void setupCaptureSession();
  // Private here, yet still reachable as a virtual call through BaseView, since access is checked
  // against the type the call is made on.
  void initSubviews() override;
  void initPages();
  void initLocationManager();
  void requestCameraAccess();
  void captureStates();
  void captureImageFinished(bool ok);
  void saveImageToPhotoAlbum();
  void onCaptureFinished(bool ok);
  void showPreview(const gfx::Image& image);
  // Gallery, flash, camera switch, dial and needle: shown in capture mode only.
  void showCaptureControls(bool shown);
  void updateFlashButtonState();
  void showPermissionNotification(const char* text);
  void openSettingsPanel();
  void closeSettingsPanel(double duration);
  void composeForCurrentPage();
  std::vector<std::uint8_t> sharedJpeg() const;
  bool writeTemporary(const std::string& name, std::string& path);
  void shareToSocial(bool facebook);
  void shareByMail();
  void shareByMessage();
  void shareToMore();
  void saveToLibrary();
  void openInOtherApp(bool instagram);
  void showAlert(int tag, const std::string& title, const std::string& message, std::vector<std::string> buttons);
  void alertClicked(int tag, int index);
  void panning(int phase, gfx::Point translation, float velocityX);
  std::string placeAndTimeText(double now) const;
  ui::ViewController* rootController() const;
  // The action must be a member function without parameters that returns void. captureImage or
  // openFilter fits, while applyFilter(int) or turnToPage(int) does not and needs wiring of its
  // own.
  std::shared_ptr<ui::Button> makeKey(const char* image, void (DecibelCameraView::*action)());

  SonoframeLayout mLayout;
  std::shared_ptr<ui::Label> mPermissionNotificationLabel;
  gfx::Image mOriginImage;
  bool mStopUpdateDecibel = false;
  // Whole numbers, whereas the engine delivers floats: a level of 63.7 loses its fraction on the
  // way into these fields. The engine sends an update at a poll when it is running and the current
  // level is above 0, so in silence before the first buffer they keep their old values.
  std::int32_t mCurrentValue = 0, mAverageValue = 0, mPeakValue = 0, mMaxValue = 0;
  // A second set beside the live one, so a reading that belongs to a picture has a place that the
  // engine's next update need not overwrite. capturedValues() reads these four.
  std::int32_t mCapturedCurrentValue = 0, mCapturedAverageValue = 0, mCapturedPeakValue = 0, mCapturedMaxValue = 0;
  std::string mCapturedTimeString, mCapturedDateString;
  std::int32_t mMode = 0;
  std::shared_ptr<ui::ImageView> mPreviewView;
  std::shared_ptr<ui::View> mFilterPreview;
  gfx::Image mImage;
  std::unique_ptr<CaptureSessionManager> mCaptureSessionManager;
  std::shared_ptr<ui::View> mTitleView, mHeaderView, mFooterView;
  std::shared_ptr<ui::ImageView> mGaugeView;
  std::shared_ptr<SonoframeNeedleView> mHandView;
  // Index 0 to 2 is the overlay page, and the entries with the same index in the info, big value
  // and time arrays belong together. Changing the number of pages means changing every one of
  // these arrays and the page test in dateLabel().
  std::array<std::shared_ptr<ui::View>, 3> mInfoView;
  std::array<std::shared_ptr<ui::Label>, 3> mBigValueLabel, mUnitLabel, mValueLabels, mTimeLabel;
  std::array<std::shared_ptr<ui::Label>, 2> mDateLabel;
  std::shared_ptr<ui::Button> mCaptureButton, mFlashButton, mSwitchButton, mGalleryButton, mBackToCaptureButton,
      mFilterButton, mBackButton, mSettingsButton;
  std::unique_ptr<dev::LocationManager> mLocationManager;
  // An empty optional means that no place name is known, which is a different state from a name
  // that happens to be an empty string.
  std::optional<std::string> mLocationName;
  core::Timer mUpdateTimer;
  std::shared_ptr<ui::ProgressHUD> mHud;
  core::Timer mRemoveHudTimer;
  // The header merely declares SocialShareView, which a shared_ptr member accepts; a unique_ptr
  // would need the full type wherever the view is destroyed.
  std::shared_ptr<SocialShareView> mSocialShareView;
  std::shared_ptr<ui::OpenInSheet> mDocumentController;
  bool mSendingToOtherApp = false;
  std::shared_ptr<ui::ScrollView> mScrollView;
  std::shared_ptr<UICustomPageControl> mPageCtrl;
  // Weak, so this member does not keep the settings panel alive. It must be locked before each
  // use, and the result can be null once the panel's owners have let it go.
  std::weak_ptr<SonoframeSettingsView> mSettingsView;
  bool mTapGesture = false;  // the panel is open and a tap anywhere closes it
  std::unique_ptr<core::DateFormatter> mTimeFormatter, mDateFormatter;
  float mMargin = 0;
  core::Timer mGeocodeCall;
  core::Timer mCameraAnswerCall;
  // A flag for callbacks that may arrive late: one that holds a weak_ptr to it can find out
  // whether the view still exists before touching any member. The engine uses the same device for
  // its permission answer.
  std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
  bool mEnded = false;
  // The pan in progress.
  bool mPanning = false;
  // The pan is spread over separate touch calls, so its start, last point, time and speed have to
  // be carried in members from one call to the next.
  gfx::Point mPanStart, mPanLast;
  double mPanLastTime = 0;
  float mPanVelocity = 0;
  bool mPanMoved = false;
  // One pan turns one page at most (one value for the whole program: one camera screen at a time).
  static bool sFlickSeen;
  // Members are destroyed in reverse order of declaration, so these subscriptions go first, while
  // the labels, buttons and timers above still exist. Keep them last when adding members.
  std::vector<core::Subscription> mObservers;
};
