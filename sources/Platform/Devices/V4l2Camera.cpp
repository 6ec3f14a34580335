// Webcam capture over V4L2: RGB24 through libv4l2/libv4lconvert, mmap buffers, a capture thread.
#include "Platform/Devices/V4l2Camera.h"

#include <fcntl.h>
#include <libv4l2.h>
#include <linux/videodev2.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>

#include "Platform/Core/RunLoop.h"
#include "Platform/Devices/Rgb24Frame.h"

namespace dev {

namespace {

// Captures webcam frames on a separate thread and passes the newest to the main loop. start()
// opens the node, settles the format, maps and queues the buffers, turns streaming on and then
// launches captureLoop(). That thread makes an image of each filled buffer, stores it in mNewest
// and posts handOver(), which serves waiting stills and then the frame handler. mMutex guards the
// newest frame, the pending flag and the waiting stills, while mGeneration voids hand-overs posted
// by an earlier run.
constexpr int kBufferCount = 4;

// A signal can interrupt the call before it has done its work, so EINTR means try again, not
// failure.
int xioctl(int fd, unsigned long request, void* arg) {
  int r;
  do {
    r = v4l2_ioctl(fd, request, arg);
  } while (r == -1 && errno == EINTR);
  return r;
}

// Whether a node exists that may not be opened for want of permission.
bool refused(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0) {
    ::close(fd);
    return false;
  }
  // A missing or busy node is not a refusal; only the two permission errors count.
  return errno == EACCES || errno == EPERM;
}

}  // namespace

std::vector<std::string> V4l2Camera::captureNodes() {
  std::vector<std::string> nodes;
  for (int i = 0; i < 64; ++i) {
    const std::string path = "/dev/video" + std::to_string(i);
    const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
      // A node we may not open is still a camera: using it reports the refusal.
      if (errno == EACCES || errno == EPERM) nodes.push_back(path);
      continue;
    }
    v4l2_capability cap{};
    if (::ioctl(fd, VIDIOC_QUERYCAP, &cap) == 0) {
      // One device can have several nodes. capabilities describes the device as a whole and
      // device_caps this node, so the latter is used where the driver fills it in.
      const std::uint32_t caps = (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
      if ((caps & V4L2_CAP_VIDEO_CAPTURE) && (caps & V4L2_CAP_STREAMING)) nodes.push_back(path);
    }
    ::close(fd);
  }
  return nodes;
}

std::shared_ptr<V4l2Camera> V4l2Camera::open() {
  auto nodes = captureNodes();
  if (nodes.empty()) return nullptr;
  return std::make_shared<V4l2Camera>(std::move(nodes));
}

V4l2Camera::V4l2Camera(std::vector<std::string> nodes) : mNodes(std::move(nodes)) {}

V4l2Camera::~V4l2Camera() { stop(); }

const std::string* V4l2Camera::node(CameraPosition position) const {
  // With a single webcam only the back position exists.
  const std::size_t i = position == CameraPosition::Back ? 0 : 1;
  return i < mNodes.size() ? &mNodes[i] : nullptr;
}

bool V4l2Camera::hasCamera(CameraPosition position) const { return node(position) != nullptr; }

void V4l2Camera::requestAccess(std::function<void(bool granted)> answer) {
  if (!answer) return;
  // Only the first node is tested, at the time of the request; the answer itself comes on a later
  // turn.
  const bool granted = !mNodes.empty() && !refused(mNodes.front());
  if (auto* loop = core::RunLoop::main()) loop->post([answer = std::move(answer), granted] { answer(granted); });
}

bool V4l2Camera::start(CameraPosition position, FrameHandler onFrame) {
  // The old thread must be joined before mThread is assigned again, since assigning over a running
  // one ends the program. An earlier run therefore ends even if this start fails.
  stop();
  const std::string* path = node(position);
  if (!path) return false;
  const int fd = v4l2_open(path->c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  // Stored at once so that releaseDevice() can close it on each failure path below.
  mFd = fd;

  v4l2_format fmt{};
  fmt.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  fmt.fmt.pix.width = kMaxFrameWidth;
  fmt.fmt.pix.height = kMaxFrameHeight;
  fmt.fmt.pix.pixelformat = V4L2_PIX_FMT_RGB24;
  fmt.fmt.pix.field = V4L2_FIELD_ANY;
  // The driver may change the request and still report success, so the pixel format is checked and
  // the size read back from fmt.
  if (xioctl(fd, VIDIOC_S_FMT, &fmt) < 0 || fmt.fmt.pix.pixelformat != V4L2_PIX_FMT_RGB24) {
    releaseDevice();
    return false;
  }
  mWidth = static_cast<int>(fmt.fmt.pix.width);
  mHeight = static_cast<int>(fmt.fmt.pix.height);
  mBytesPerLine = static_cast<int>(fmt.fmt.pix.bytesperline);
  // A row holds at least three bytes per pixel: 1920 for a width of 640.
  if (mBytesPerLine < mWidth * 3) mBytesPerLine = mWidth * 3;

  v4l2_requestbuffers req{};
  req.count = kBufferCount;
  req.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  req.memory = V4L2_MEMORY_MMAP;
  if (xioctl(fd, VIDIOC_REQBUFS, &req) < 0 || req.count == 0) {
    releaseDevice();
    return false;
  }
  // The driver may grant a different number of buffers than asked, so req.count is the bound.
  for (unsigned i = 0; i < req.count; ++i) {
    v4l2_buffer buf{};
    buf.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buf.memory = V4L2_MEMORY_MMAP;
    buf.index = i;
    if (xioctl(fd, VIDIOC_QUERYBUF, &buf) < 0) {
      releaseDevice();
      return false;
    }
    void* start = v4l2_mmap(nullptr, buf.length, PROT_READ | PROT_WRITE, MAP_SHARED, fd, buf.m.offset);
    if (start == MAP_FAILED) {
      releaseDevice();
      return false;
    }
    // Recorded before it is queued, so a failure just below still unmaps it.
    mBuffers.push_back({start, buf.length});
    if (xioctl(fd, VIDIOC_QBUF, &buf) < 0) {
      releaseDevice();
      return false;
    }
  }
  v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  if (xioctl(fd, VIDIOC_STREAMON, &type) < 0) {
    releaseDevice();
    return false;
  }
  mOnFrame = std::move(onFrame);
  ++*mGeneration;
  // Handler, generation and stop flag are set before the thread exists, so it sees the values of
  // this run from its first pass.
  mStopping = false;
  mThread = std::thread([this] { captureLoop(); });
  return true;
}

void V4l2Camera::captureLoop() {
  while (!mStopping) {
    pollfd p{mFd, POLLIN, 0};
    // The 100 ms limit lets the loop notice mStopping even when the camera sends nothing.
    const int r = ::poll(&p, 1, 100);
    if (r <= 0) continue;
    v4l2_buffer buf{};
    buf.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buf.memory = V4L2_MEMORY_MMAP;
    if (xioctl(mFd, VIDIOC_DQBUF, &buf) < 0) continue;
    gfx::Image frame;
    if (buf.index < mBuffers.size()) {
      // A driver that reports 0 bytes used is taken to have filled the buffer, and the count is
      // held to the mapped length.
      const std::size_t used = std::min<std::size_t>(buf.bytesused ? buf.bytesused : buf.length,
                                                     mBuffers[buf.index].length);
      frame = imageFromRgb24(static_cast<const std::uint8_t*>(mBuffers[buf.index].start), used, mWidth,
                             mHeight, mBytesPerLine);
    }
    // Queued again only after the image is made, because the driver may then overwrite it. It also
    // happens when no image came out, or the driver would run short of buffers.
    xioctl(mFd, VIDIOC_QBUF, &buf);
    if (!frame) continue;
    bool post = false;
    {
      std::lock_guard<std::mutex> lock(mMutex);
      mNewest = frame;
      // One hand-over is outstanding at a time: if three frames arrive before the main loop turns,
      // one call is posted and it finds the third.
      post = !mHandOverPending;
      mHandOverPending = true;
    }
    if (post) {
      if (auto* loop = core::RunLoop::main()) {
        // The posted call can outlive the camera. The counter is then gone, lock() gives null and
        // `this` is not touched.
        std::weak_ptr<std::atomic<unsigned>> gen = mGeneration;
        const unsigned expected = *mGeneration;
        loop->postFromAnyThread([this, gen, expected] {
          auto g = gen.lock();
          if (g && *g == expected) handOver();
        });
      }
    }
  }
}

void V4l2Camera::handOver() {
  gfx::Image frame;
  std::vector<StillHandler> stills;
  {
    std::lock_guard<std::mutex> lock(mMutex);
    frame = mNewest;
    mHandOverPending = false;
    // Handlers are taken out under the lock but run after it, so one that calls captureStill() or
    // stop() does not deadlock.
    stills.swap(mStillsWaiting);
  }
  if (!frame) return;
  for (auto& s : stills) s(true, frame);
  // Checked here because a still handler may just have stopped the camera.
  if (mOnFrame && isRunning()) mOnFrame(frame);
}

void V4l2Camera::captureStill(StillHandler done) {
  if (!done) return;
  if (!isRunning()) {
    if (auto* loop = core::RunLoop::main()) loop->post([done = std::move(done)] { done(false, {}); });
    return;
  }
  std::lock_guard<std::mutex> lock(mMutex);
  // Answered by the next hand-over; stop() drops requests still waiting without calling them.
  mStillsWaiting.push_back(std::move(done));
}

void V4l2Camera::stop() {
  if (mThread.joinable()) {
    mStopping = true;
    // The thread uses mFd and mBuffers without a lock, so it must have ended before they are
    // released.
    mThread.join();
  }
  ++*mGeneration;
  if (mFd >= 0) {
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    xioctl(mFd, VIDIOC_STREAMOFF, &type);
  }
  releaseDevice();
  std::lock_guard<std::mutex> lock(mMutex);
  mStillsWaiting.clear();
  mNewest = {};
  mHandOverPending = false;
  mOnFrame = nullptr;
}

// Copes with a half-finished start: it unmaps the buffers recorded so far, closes the descriptor
// if there is one, and does nothing on a second call.
void V4l2Camera::releaseDevice() {
  for (auto& b : mBuffers) v4l2_munmap(b.start, b.length);
  mBuffers.clear();
  if (mFd >= 0) v4l2_close(mFd);
  mFd = -1;
}

}  // namespace dev
