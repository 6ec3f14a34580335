// The session over the host's camera: frames into the preview, stills into a notification.
#include "SensorMeters/CaptureSessionManager.h"

#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Core/Value.h"

// Keeps the wanted state (input, still output, flash, running) and applies it to the camera when
// it can. An input may be added before or after startRunning(): restart() begins the frames once
// both are in place, and each frame goes to the preview image and updates the frame size.
// captureStillImage() answers through the notification centre, on success and failure alike.
CaptureSessionManager::CaptureSessionManager(std::shared_ptr<dev::Camera> camera) : mCamera(std::move(camera)) {}

CaptureSessionManager::~CaptureSessionManager() { stopRunning(); }

dev::FlashMode CaptureSessionManager::flashModeForSetting(long long value) {
  switch (value) {
    case 1: return dev::FlashMode::On;
    case 2: return dev::FlashMode::Off;
    default: return dev::FlashMode::Auto;
  }
}

void CaptureSessionManager::addVideoPreviewLayer() {
  if (mPreview) return;
  mPreview = ui::make<ui::ImageView>();
  mPreview->setContentMode(ui::ContentMode::ScaleAspectFill);
  mPreview->setClipsToBounds(true);
  mPreview->setBackgroundColor(gfx::Color::black());
}

void CaptureSessionManager::addVideoInputFrontCamera(bool front) {
  const auto position = front ? dev::CameraPosition::Front : dev::CameraPosition::Back;
  if (!mCamera || !mCamera->hasCamera(position)) return;
  mInput = position;
  if (mRunning) restart();
}

void CaptureSessionManager::addStillImageOutput() { mStillOutput = true; }

void CaptureSessionManager::switchCameraType(bool front) {
  // Every input goes, then the asked one is added if it exists.
  mInput.reset();
  // Without a camera at the asked position there is no input afterwards, yet mRunning stays set,
  // so adding an input later starts the frames again.
  if (mCamera && mRunning) mCamera->stop();
  addVideoInputFrontCamera(front);
  applyFlash();
}

void CaptureSessionManager::setFlashMode(long long value) {
  mFlash = flashModeForSetting(value);
  applyFlash();
}

void CaptureSessionManager::applyFlash() {
  if (!mCamera || !mInput || !mCamera->hasFlash(*mInput)) return;
  if (!mCamera->lockForConfiguration(*mInput)) return;
  mCamera->setFlashMode(*mInput, mFlash);
  mCamera->unlockForConfiguration(*mInput);
}

void CaptureSessionManager::startRunning() {
  mRunning = true;
  *mAlive = false;
  // Replacing the token expires the weak pointers held by the previous run's callbacks, so their
  // late frames and stills are dropped.
  mAlive = std::make_shared<bool>(true);
  restart();
}

void CaptureSessionManager::restart() {
  if (!mCamera || !mInput) return;
  std::weak_ptr<bool> alive = mAlive;
  mCamera->start(*mInput, [this, alive](const gfx::Image& frame) {
    if (!alive.lock()) return;
    mFrameSize = {static_cast<float>(frame.pixelWidth()), static_cast<float>(frame.pixelHeight())};
    if (mPreview) mPreview->setImage(frame);
  });
}

void CaptureSessionManager::stopRunning() {
  mRunning = false;
  *mAlive = false;
  mFailCall.cancel();
  if (mCamera) mCamera->stop();
}

void CaptureSessionManager::post(bool ok) {
  core::NotificationCenter::defaultCenter().post(kImageCaptureResult, core::Value(ok), this);
}

void CaptureSessionManager::captureStillImage() {
  if (!mCamera || !mInput || !mStillOutput || !mRunning || !mCamera->isRunning()) {
    // The failure is posted on the next turn, after the caller has finished its own work; the
    // handle is kept so stopRunning() can cancel it.
    if (auto* loop = core::RunLoop::main()) mFailCall = loop->callNextTurn([this] { post(false); });
    return;
  }
  std::weak_ptr<bool> alive = mAlive;
  mCamera->captureStill([this, alive](bool ok, const gfx::Image& still) {
    if (!alive.lock()) return;
    // A failed capture leaves the earlier still in place.
    if (ok && still) mStillImage = still;
    post(ok && still);
  });
}
