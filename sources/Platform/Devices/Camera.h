// A camera: live frames to the main loop (the newest only), stills taken from the next frame,
// a flash mode and the access question. Chosen by the host (a webcam, a picture, a fake).
#pragma once

#include <functional>
#include <memory>

#include "Platform/Graphics/Image.h"

namespace dev {

enum class CameraPosition { Back, Front };
enum class FlashMode { Auto, On, Off };

class Camera {
 public:
  // The largest frame asked of a device.
  static constexpr int kMaxFrameWidth = 1920;
  static constexpr int kMaxFrameHeight = 1080;

  using FrameHandler = std::function<void(const gfx::Image&)>;
  using StillHandler = std::function<void(bool ok, const gfx::Image&)>;

  virtual ~Camera() = default;

  virtual bool hasCamera(CameraPosition position) const = 0;
  virtual bool hasFlash(CameraPosition position) const = 0;
  // Asks whether the camera may be used; the answer comes on the main loop (a later turn).
  virtual void requestAccess(std::function<void(bool granted)> answer) = 0;

  // Configuration needs the device locked; false when it cannot be.
  virtual bool lockForConfiguration(CameraPosition position) = 0;
  virtual void unlockForConfiguration(CameraPosition position) = 0;
  // False when the device has no such mode (the mode stays as it was).
  virtual bool setFlashMode(CameraPosition position, FlashMode mode) = 0;

  // Streams from the camera at `position`; frames reach `onFrame` on the main loop, only the newest
  // when the loop falls behind. False when there is no such camera or it cannot be opened.
  virtual bool start(CameraPosition position, FrameHandler onFrame) = 0;
  // No frame or still handler runs after it returns.
  virtual void stop() = 0;
  virtual bool isRunning() const = 0;
  // The next frame, handed over on the main loop with its result; false at once (on a later turn)
  // when the camera is not running.
  virtual void captureStill(StillHandler done) = 0;

  // The camera the host chose; none until one is set (tests set their own).
  using Factory = std::function<std::shared_ptr<Camera>()>;
  static void setFactory(Factory factory);
  static std::shared_ptr<Camera> make();
};

}  // namespace dev
