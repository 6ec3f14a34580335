// One run of the application under a host: the folders, the simulated phone, fonts, pictures and
// device services set up in the order start-up needs them, then the application itself.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Core/Clock.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Core/WorkerPool.h"
#include "Platform/Devices/Devices.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/DeviceProfile.h"

namespace ui {
class Window;
}
namespace dev {
class LoopbackRecorder;
}

namespace host {

using DelegateFactory = std::function<std::shared_ptr<ui::ApplicationDelegate>()>;

struct SessionOptions {
  std::string home;              // empty: the XDG folders
  std::string deviceName;        // empty: the default phone
  std::string bundleDir;         // empty: beside the executable
  bool fakeDevices = true;       // the scriptable fakes (headless) or the desktop's services
  std::optional<double> wallClockStart;  // headless: the virtual wall clock's start (seconds since 1970)
  bool noMailAccount = false;    // --no-mail-account: no mail account for this run
  // The simulated phone's place and declination (the simulator's own unless given), and whether
  // it has heading hardware.
  std::optional<double> latitude, longitude, declination;
  bool noHeading = false;
  // Headless: every sound goes through a loopback device at the virtual clock's time into this
  // WAV file (48 kHz, 16-bit stereo).
  std::string audioOut;
};

class HostSession {
 public:
  // The clock must outlive the session; the session makes the main run loop on it.
  HostSession(core::Clock& clock, const SessionOptions& options, DelegateFactory makeDelegate);
  ~HostSession();
  HostSession(const HostSession&) = delete;
  HostSession& operator=(const HostSession&) = delete;

  // Starts the application; a notification launch passes the notification.
  bool launch(const ui::LaunchOptions& options = {});
  // Home: the application goes to the background, where no touch or key reaches it and nothing
  // is composed, and comes back. Each does nothing when already there.
  void enterBackground();
  void enterForeground();
  bool isInBackground() const;
  // Touches in window points, each one input event of the loop; dropped while in the background.
  void sendTouch(int phase, float x, float y);
  // Ends the application normally (it saves what it saves on termination). Idempotent.
  void terminate();

  core::RunLoop& loop() { return mLoop; }
  ui::Application& application() { return *mApplication; }
  // The window the application made key, or nullptr before launch.
  ui::Window* window() const;
  const ui::DeviceProfile& profile() const { return *mProfile; }
  const dev::FakeDevices& fakes() const { return mFakes; }
  const std::string& bundleDir() const { return mBundleDir; }
  // Whether the audio file asked for could not be opened (the run then plays to the fakes).
  bool audioOutFailed() const { return mAudioOutFailed; }

 private:
  core::RunLoop mLoop;
  // Decodes the pictures the application asks for ahead of need; it goes after the application,
  // once the loader has let go of it.
  core::WorkerPool mDecodePool{core::WorkerPool::defaultThreadCount()};
  const ui::DeviceProfile* mProfile;
  std::string mBundleDir;
  dev::FakeDevices mFakes;
  std::unique_ptr<ui::Application> mApplication;
  core::Subscription mOrientationFeed;
  core::Clock& mClock;
  std::unique_ptr<dev::LoopbackRecorder> mRecorder;
  double mRecordStart = 0;
  bool mAudioOutFailed = false;
  bool mTerminated = false;
};

}  // namespace host
