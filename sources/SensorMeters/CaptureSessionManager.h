// The camera mode's capture session: one camera input (back or front), a still output, the flash
// mode and a live preview filling its view with the aspect kept. A still's result is announced as
// "kImageCaptureResult" with a boolean number. It holds no policy: the camera screen decides.
#pragma once

#include <memory>
#include <optional>

#include "Platform/Devices/Camera.h"
#include "Platform/UI/ImageView.h"

class CaptureSessionManager {
 public:
  static constexpr const char* kImageCaptureResult = "kImageCaptureResult";

  // The host's camera unless one is given (none: nothing is ever captured).
  explicit CaptureSessionManager(std::shared_ptr<dev::Camera> camera = dev::Camera::make());
  ~CaptureSessionManager();
  CaptureSessionManager(const CaptureSessionManager&) = delete;
  CaptureSessionManager& operator=(const CaptureSessionManager&) = delete;

  // The setting's flash value: 0 auto, 1 on, 2 off; any other stored value counts as auto.
  static dev::FlashMode flashModeForSetting(long long value);

  void addVideoPreviewLayer();
  // Adds the camera at that position when there is one; otherwise nothing happens.
  void addVideoInputFrontCamera(bool front);
  void addStillImageOutput();
  // Reports false at once (on a later turn) without an input or output; else the next frame.
  void captureStillImage();
  void setFlashMode(long long value);
  void switchCameraType(bool front);
  void startRunning();
  // No frame or capture result arrives after it.
  void stopRunning();

  bool isRunning() const { return mRunning; }
  std::optional<dev::CameraPosition> input() const { return mInput; }
  bool hasStillImageOutput() const { return mStillOutput; }
  const std::shared_ptr<ui::ImageView>& previewLayer() const { return mPreview; }
  const gfx::Image& stillImage() const { return mStillImage; }
  // The newest frame shown, for sizing the still's square.
  gfx::Size frameSize() const { return mFrameSize; }
  dev::Camera* camera() const { return mCamera.get(); }

 private:
  void applyFlash();
  void restart();
  void post(bool ok);

  std::shared_ptr<dev::Camera> mCamera;
  std::shared_ptr<ui::ImageView> mPreview;
  std::optional<dev::CameraPosition> mInput;
  bool mStillOutput = false;
  bool mRunning = false;
  dev::FlashMode mFlash = dev::FlashMode::Auto;
  gfx::Image mStillImage;
  gfx::Size mFrameSize;
  core::Timer mFailCall;
  // Cleared by stop and destruction, so a capture handed over later is dropped.
  std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
