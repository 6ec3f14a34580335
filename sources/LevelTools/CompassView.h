// The compass's screen: the heading in whole degrees with its sector on one LED screen, the
// position on another, a card that turns so its north keeps pointing north, and a maps button.
// It reads the location service (heading and position), never the accelerometer, and never turns.
#pragma once

#include <array>
#include <memory>

#include "Common/BaseView.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Devices/LocationData.h"

class LedScreenView;
class NinePatchImageView;

namespace dev {
class LocationManager;
}

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

class CompassView : public BaseView {
 public:
  static constexpr int kInfoButtonTag = 1357;
  // The card's turn to a new heading.
  static constexpr const char* kHeadingAnimation = "CompassHeading";
  static constexpr double kHeadingDuration = 0.25;
  // One way of the arrow's glow; it then fades back, for ever.
  static constexpr double kGlowDuration = 0.75;
  static constexpr double kNoHeadingAlertDelay = 1.5;
  static constexpr const char* kNoHeadingMessage = "Your device does not support compass feature.";

  CompassView();
  ~CompassView() override;

  void initWithFrame(const gfx::Rect& frame) override;
  void initSubviews() override;
  void initLocationManager();

  // ---- location service ----
  void didUpdateHeading(const dev::Heading& heading);
  void didUpdateToLocation(const dev::Location& newLocation);
  void didFailWithError(int code);

  // ---- lifecycle and settings ----
  void applicationDidEnterBackground();
  void applicationWillEnterForeground();
  void updateSettingsChanged();

  // ---- buttons and help ----
  void onMenu();
  void onInfo();
  void onMapsApp();
  void showHelp();
  void hideHelp();

  // ---- state, for the shell and for checks ----
  dev::LocationManager* locationManager() const { return mLocationManager.get(); }
  bool isNoHeadingAlertPending() const { return mNoHeadingAlert.isActive(); }
  ui::View* layoutView() const { return mLayoutView.get(); }
  NinePatchImageView* frameView() const { return mFrameView.get(); }
  ui::View* compassContainer() const { return mCompassContainer.get(); }
  ui::Button* menuButton() const { return mMenuButton.get(); }
  ui::Button* infoButton() const { return mInfoButton.get(); }
  ui::Button* mapButton() const { return mMapButton.get(); }
  ui::ImageView* faceView() const { return mFaceView.get(); }
  ui::ImageView* ringView() const { return mRingView.get(); }
  ui::ImageView* glowView() const { return mGlowView.get(); }
  LedScreenView* mainLedImageView() const { return mMainLedImageView.get(); }
  LedScreenView* positionLedImageView() const { return mPositionLedImageView.get(); }
  ui::Label* rawDataLabel() const { return mRawDataLabel.get(); }
  ui::Label* degreeLabel() const { return mDegreeLabel.get(); }
  ui::Label* nominalLabel() const { return mNominalLabel.get(); }
  ui::Label* latLabel() const { return mLatLabel.get(); }
  ui::Label* longLabel() const { return mLongLabel.get(); }

 private:
  std::shared_ptr<ui::Button> makeButton(const char* image, void (CompassView::*action)());
  std::shared_ptr<ui::ImageView> makeStraddlingImage(const char* image);
  void layoutHeadingScreen();
  void layoutPositionScreen();
  void layoutCompass();
  void startGlowPulse();
  void forceMagneticNorth();

  // Subviews: owned by their superviews; these are extra references.
  std::shared_ptr<ui::View> mLayoutView;
  std::shared_ptr<NinePatchImageView> mFrameView;
  std::shared_ptr<ui::View> mCompassContainer;
  std::shared_ptr<ui::Button> mMenuButton, mInfoButton, mMapButton;
  std::shared_ptr<ui::ImageView> mFaceView;
  std::shared_ptr<ui::ImageView> mGlowView;
  std::shared_ptr<LedScreenView> mMainLedImageView, mPositionLedImageView;
  std::shared_ptr<ui::ImageView> mRingView;
  std::shared_ptr<ui::Label> mRawDataLabel, mNominalLabel, mLatLabel, mLongLabel, mDegreeLabel;

  std::array<core::Subscription, 5> mObservers;
  // Cancelled with the view, so no box appears for a compass that has gone.
  core::Timer mNoHeadingAlert;
  // Last, so it goes first: no update reaches a view being taken apart.
  std::unique_ptr<dev::LocationManager> mLocationManager;
};
