// The desktop's webcams through libv4l2 (which converts any device format to RGB24 with
// libv4lconvert): the first capture node is the back camera, the second the front one. Frames are
// taken by mmap streaming on a capture thread; the newest reaches the main loop, older ones are
// dropped. No flash. A node that may not be opened (EACCES) counts as access refused.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Devices/Camera.h"

namespace dev {

class V4l2Camera final : public Camera {
 public:
  // The capture nodes under /dev (video0 … video63) that can capture and stream, in order.
  static std::vector<std::string> captureNodes();
  // Nullptr when there is no capture node.
  static std::shared_ptr<V4l2Camera> open();

  explicit V4l2Camera(std::vector<std::string> nodes);
  ~V4l2Camera() override;

  bool hasCamera(CameraPosition position) const override;
  bool hasFlash(CameraPosition) const override { return false; }
  void requestAccess(std::function<void(bool granted)> answer) override;
  bool lockForConfiguration(CameraPosition position) override { return hasCamera(position); }
  void unlockForConfiguration(CameraPosition) override {}
  bool setFlashMode(CameraPosition, FlashMode) override { return false; }
  bool start(CameraPosition position, FrameHandler onFrame) override;
  void stop() override;
  bool isRunning() const override { return mFd >= 0; }
  void captureStill(StillHandler done) override;

 private:
  struct Buffer {
    void* start = nullptr;
    std::size_t length = 0;
  };
  const std::string* node(CameraPosition position) const;
  void captureLoop();
  void handOver();
  void releaseDevice();

  std::vector<std::string> mNodes;
  int mFd = -1;
  int mWidth = 0, mHeight = 0, mBytesPerLine = 0;
  std::vector<Buffer> mBuffers;
  std::thread mThread;
  std::atomic<bool> mStopping{false};
  // Raised each start, so a hand-over posted before a stop is dropped after it.
  std::shared_ptr<std::atomic<unsigned>> mGeneration = std::make_shared<std::atomic<unsigned>>(0);

  // Shared with the capture thread.
  std::mutex mMutex;
  gfx::Image mNewest;
  bool mHandOverPending = false;
  std::vector<StillHandler> mStillsWaiting;  // given the next frame
  FrameHandler mOnFrame;                     // main thread only
};

}  // namespace dev
