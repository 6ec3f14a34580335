// The picture camera: frames handed over on the main loop's next turn, stills from the frame on show.
#include "Platform/Devices/SimulatedCamera.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace dev {

// Plays a list of pictures as if a device were sending them. The constructors keep that list
// non-empty, falling back to the generated test picture, and every index taken modulo its size
// relies on that. start() queues a first delivery and, for several pictures, a repeating timer;
// both end in deliverFrame(), which calls the stored handler. Access answers and stills also go
// through the main loop, so no callback runs inside the call that registered it. A flash mode is
// accepted only while the configuration lock is held.
gfx::Image SimulatedCamera::testPicture() {
  constexpr int W = 1280, H = 720;
  static const std::uint32_t kBars[8] = {0xffc0c0c0, 0xffc0c000, 0xff00c0c0, 0xff00c000,
                                         0xffc000c0, 0xffc00000, 0xff0000c0, 0xff202020};
  std::vector<std::uint32_t> px(static_cast<std::size_t>(W) * H);
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      std::uint32_t c;
      if (y < H * 2 / 3) {
        // Each bar is 160 pixels wide: x = 159 gives 1272 / 1280 = 0, x = 160 gives 1, and x =
        // 1279 gives 7, the last entry.
        c = kBars[x * 8 / W];
      } else {
        // Dividing by W - 1 lets the ramp reach both ends: 0 at x = 0 and 255 at x = 1279.
        const std::uint32_t v = static_cast<std::uint32_t>(x * 255 / (W - 1));
        c = 0xff000000u | (v << 16) | (v << 8) | v;
      }
      const double dx = x - W / 2.0, dy = y - H / 2.0;
      if (dx * dx + dy * dy < 90.0 * 90.0) c = 0xffffffff;
      px[static_cast<std::size_t>(y) * W + x] = c;
    }
  }
  return gfx::Image::fromPremultipliedARGB(W, H, px.data(), W * 4);
}

std::optional<std::vector<gfx::Image>> SimulatedCamera::loadFrames(const std::string& what,
                                                                   std::string& error) {
  // The word is matched before the disk is looked at, so a file of that name needs a path such as
  // "./test".
  if (what == "test") return std::vector<gfx::Image>{testPicture()};
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<gfx::Image> frames;
  if (fs::is_directory(what, ec)) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(what, ec)) {
      if (!entry.is_regular_file(ec)) continue;
      std::string ext = entry.path().extension().string();
      // The character goes in as unsigned because std::tolower is undefined for negative values.
      std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
      if (ext == ".png" || ext == ".jpg" || ext == ".jpeg") files.push_back(entry.path());
    }
    // Directory iteration has no set order. Paths compare as text, so "10.png" comes before
    // "2.png".
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
      gfx::Image image = gfx::Image::loadFile(f.string());
      // An unreadable picture is skipped; the folder fails only when none is left.
      if (image) frames.push_back(image);
    }
    if (frames.empty()) {
      error = "\"" + what + "\" holds no PNG or JPEG picture that can be read";
      return std::nullopt;
    }
    return frames;
  }
  gfx::Image image = gfx::Image::loadFile(what);
  if (!image) {
    error = "\"" + what + "\" is not a PNG or JPEG picture that can be read";
    return std::nullopt;
  }
  frames.push_back(image);
  return frames;
}

SimulatedCamera::SimulatedCamera() : SimulatedCamera(std::vector<gfx::Image>{testPicture()}) {}

SimulatedCamera::SimulatedCamera(std::vector<gfx::Image> frames) : mFrames(std::move(frames)) {
  if (mFrames.empty()) mFrames.push_back(testPicture());
}

SimulatedCamera::~SimulatedCamera() = default;

bool SimulatedCamera::hasCamera(CameraPosition position) const {
  return position == CameraPosition::Front ? mHasFront : mHasBack;
}

void SimulatedCamera::requestAccess(std::function<void(bool granted)> answer) {
  if (!answer) return;
  mAccessAnswers.push_back(std::move(answer));
  // A held answer stays queued until answerAccess() is called.
  if (mHoldAccess) return;
  if (auto* loop = core::RunLoop::main()) mAccessCall = loop->callNextTurn([this] { answerAccess(); });
}

void SimulatedCamera::answerAccess() {
  // The list is emptied before the calls, so an answer that asks again adds to a new list, not the
  // one being walked. The granted flag is read now, not when access was requested.
  auto answers = std::move(mAccessAnswers);
  mAccessAnswers.clear();
  for (auto& a : answers) a(mAccessGranted);
}

bool SimulatedCamera::lockForConfiguration(CameraPosition position) {
  if (mLockFails || !hasCamera(position)) return false;
  mLocked = true;
  return true;
}

void SimulatedCamera::unlockForConfiguration(CameraPosition) { mLocked = false; }

bool SimulatedCamera::setFlashMode(CameraPosition position, FlashMode mode) {
  if (!hasFlash(position) || !mLocked) return false;
  mFlashModes.push_back(mode);
  return true;
}

bool SimulatedCamera::start(CameraPosition position, FrameHandler onFrame) {
  stop();
  if (!hasCamera(position) || !mAccessGranted) return false;
  mRunning = true;
  mPosition = position;
  mOnFrame = std::move(onFrame);
  ++mStarts;
  if (auto* loop = core::RunLoop::main()) {
    mFrameCall = loop->callNextTurn([this] { deliverFrame(); });
    // A single picture is delivered once and needs no timer. mFrameIndex is not reset, so a
    // restarted folder goes on from the picture it had reached.
    if (mFrames.size() > 1) mFolderTimer = loop->schedule(kFolderInterval, true, [this] { advanceFolder(); });
  }
  return true;
}

void SimulatedCamera::stop() {
  mRunning = false;
  mOnFrame = nullptr;
  mFrameCall.cancel();
  mFolderTimer.cancel();
  mStillCalls.clear();
}

void SimulatedCamera::captureStill(StillHandler done) {
  if (!done) return;
  auto* loop = core::RunLoop::main();
  if (!loop) return;
  ++mStills;
  const bool ok = mRunning && !mCaptureFails;
  // Result and picture are fixed at the request, so a later showFrame() or folder step does not
  // change this still.
  const gfx::Image frame = ok ? mFrames[mFrameIndex % mFrames.size()] : gfx::Image();
  // Finished calls are removed here, or the list would grow with every still.
  std::erase_if(mStillCalls, [](const core::Timer& t) { return !t.isActive(); });
  mStillCalls.push_back(loop->callNextTurn([done = std::move(done), ok, frame] { done(ok, frame); }));
}

void SimulatedCamera::showFrame(const gfx::Image& frame) {
  if (!frame) return;
  // The new frame replaces the whole list, so a folder stops cycling for good.
  mFrames.assign(1, frame);
  mFrameIndex = 0;
  mFolderTimer.cancel();
  if (mRunning) {
    if (auto* loop = core::RunLoop::main()) mFrameCall = loop->callNextTurn([this] { deliverFrame(); });
  }
}

void SimulatedCamera::deliverFrame() {
  if (mRunning && mOnFrame) mOnFrame(mFrames[mFrameIndex % mFrames.size()]);
}

void SimulatedCamera::advanceFolder() {
  mFrameIndex = (mFrameIndex + 1) % mFrames.size();
  deliverFrame();
}

}  // namespace dev
