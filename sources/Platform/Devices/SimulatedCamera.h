// A camera made of pictures: one image, a folder of them cycled, or a generated test picture.
// It stands in for a webcam (headless runs, a desktop without one) and is the tests' fake: which
// cameras and flash exist, a lock or capture that fails, the answer to the access question.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Platform/Core/RunLoop.h"
#include "Platform/Devices/Camera.h"

namespace dev {

class SimulatedCamera final : public Camera {
 public:
  // Seconds each picture of a folder is shown.
  static constexpr double kFolderInterval = 1.0;

  // A 1280×720 picture of colour bars over a grey ramp with a white disc in the middle.
  static gfx::Image testPicture();
  // "test", an image file or a folder of them (PNG and JPEG, in name order). Nullopt with a
  // message when the file cannot be read or the folder holds no picture.
  static std::optional<std::vector<gfx::Image>> loadFrames(const std::string& what, std::string& error);

  // Shows the test picture until given others.
  SimulatedCamera();
  explicit SimulatedCamera(std::vector<gfx::Image> frames);
  ~SimulatedCamera() override;

  bool hasCamera(CameraPosition position) const override;
  bool hasFlash(CameraPosition position) const override { return mHasFlash && hasCamera(position); }
  void requestAccess(std::function<void(bool granted)> answer) override;
  bool lockForConfiguration(CameraPosition position) override;
  void unlockForConfiguration(CameraPosition position) override;
  bool setFlashMode(CameraPosition position, FlashMode mode) override;
  bool start(CameraPosition position, FrameHandler onFrame) override;
  void stop() override;
  bool isRunning() const override { return mRunning; }
  void captureStill(StillHandler done) override;

  // ---- the fake's switches ----
  void setHasFront(bool has) { mHasFront = has; }
  void setHasBack(bool has) { mHasBack = has; }
  void setHasFlash(bool has) { mHasFlash = has; }
  void setLockFails(bool fails) { mLockFails = fails; }
  void setCaptureFails(bool fails) { mCaptureFails = fails; }
  void setAccessGranted(bool granted) { mAccessGranted = granted; }
  // Answers the access question only when told (answerAccess), not on the next turn.
  void setHoldAccessAnswer(bool hold) { mHoldAccess = hold; }
  void answerAccess();
  // A new frame on show (delivered at the next turn while running).
  void showFrame(const gfx::Image& frame);

  // What was done to it.
  std::optional<CameraPosition> runningPosition() const {
    return mRunning ? std::optional<CameraPosition>(mPosition) : std::nullopt;
  }
  const std::vector<FlashMode>& flashModesSet() const { return mFlashModes; }
  int startCount() const { return mStarts; }
  int stillCount() const { return mStills; }
  bool isLocked() const { return mLocked; }

 private:
  void deliverFrame();
  void advanceFolder();

  std::vector<gfx::Image> mFrames;
  std::size_t mFrameIndex = 0;
  bool mHasFront = true;
  bool mHasBack = true;
  bool mHasFlash = false;
  bool mLockFails = false;
  bool mCaptureFails = false;
  bool mAccessGranted = true;
  bool mHoldAccess = false;
  bool mRunning = false;
  bool mLocked = false;
  CameraPosition mPosition = CameraPosition::Back;
  FrameHandler mOnFrame;
  std::vector<std::function<void(bool)>> mAccessAnswers;
  std::vector<FlashMode> mFlashModes;
  int mStarts = 0;
  int mStills = 0;
  core::Timer mFrameCall;
  core::Timer mFolderTimer;
  core::Timer mAccessCall;
  std::vector<core::Timer> mStillCalls;
};

}  // namespace dev
