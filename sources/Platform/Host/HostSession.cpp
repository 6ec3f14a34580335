// HostSession: environment first (folders, phone, fonts, pictures, devices), then the application.
#include "Platform/Host/HostSession.h"

#include <any>
#include <cstdio>
#include <filesystem>

#include "Common/Extensions/ImageExtensions.h"
#include "Common/UIDeviceHardware.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Paths.h"
#include "Platform/Devices/LoopbackRecorder.h"
#include "Platform/Devices/MailService.h"
#include "Platform/Devices/LocationSimulator.h"
#include "Platform/Devices/MotionSimulator.h"
#include "Platform/Devices/NotificationScheduler.h"
#include "Platform/Devices/MotionSource.h"
#include "Platform/Graphics/FontRegistry.h"
#include "Platform/UI/Device.h"
#include "Platform/UI/MailComposeViewController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Window.h"

namespace host {

// Sets up the process-wide state a simulated phone needs, runs one application on top of it, and
// takes it all down again. The constructor fills shared paths, screen, image loader and devices
// before it makes the application, since later steps read what earlier ones stored. Launching,
// touches and background changes then pass through one run loop, which most of them drain before
// returning. Callbacks handed to shared services point back into the session, so the destructor
// unhooks them, and state such as the device set allows one live session at a time.
HostSession::HostSession(core::Clock& clock, const SessionOptions& options, DelegateFactory makeDelegate)
    : mLoop(clock), mClock(clock) {
  core::Paths paths = options.home.empty() ? core::Paths::fromEnvironment() : core::Paths::underHome(options.home);
  if (!options.bundleDir.empty()) {
    paths.setBundleFolder(options.bundleDir);
  } else if (paths.bundleFolder().empty()) {
    // Reached only when neither the options nor the paths themselves name a bundle folder.
    paths.setBundleFolder((std::filesystem::path(core::Paths::executableFolder()) / "bundle").string());
  }
  mBundleDir = paths.bundleFolder();
  // Published only once the bundle folder is settled, so readers of the shared paths get the final
  // one.
  core::Paths::setShared(paths);

  mProfile = options.deviceName.empty() ? &ui::DeviceProfile::defaultProfile()
                                        : ui::DeviceProfile::find(options.deviceName);
  // A name that find does not know falls back to the default phone without an error, so mProfile
  // is never null from here on.
  if (!mProfile) mProfile = &ui::DeviceProfile::defaultProfile();
  ui::Screen::main().configure(*mProfile);
  ui::Device::current().reset();
  ui::Device::current().setModelIdentifier(mProfile->modelIdentifier);
  const std::string model = mProfile->modelIdentifier;
  const double nativeScale = mProfile->nativeScale;
  // The model is captured by value, so this global source holds no pointer into the session.
  UIDeviceHardware::setPlatformSource([model] { return model; });
  UIDeviceHardware::setNativeScaleSource([nativeScale] { return nativeScale; });

  if (!gfx::FontRegistry::shared().load((std::filesystem::path(mBundleDir) / "fonts").string())) {
    std::fprintf(stderr, "orvanta: the bundle's fonts are missing (%s); using the system's\n", mBundleDir.c_str());
  }
  // The loader keeps a raw pointer to the session's decode pool, which the destructor must
  // withdraw before the pool dies.
  setImageLoaderConfig({mBundleDir, mProfile->scale, mProfile->screenSize.width, &mDecodePool});

  dev::DeviceOptions devOptions{mBundleDir, paths.configurationFolder(), nullptr};
  // With the desktop's devices an audioOut path is ignored, and audioOutFailed() stays false.
  if (options.fakeDevices && !options.audioOut.empty()) {
    mRecorder = std::make_unique<dev::LoopbackRecorder>(options.audioOut);
    if (mRecorder->isOpen()) {
      devOptions.loopback = mRecorder->device();
      mRecordStart = clock.now();
      // The audio is rendered as the virtual time moves, also while the main thread is blocked.
      if (auto* manual = dynamic_cast<core::ManualClock*>(&clock)) {
        // Recording time counts from mRecordStart: if the clock stood at 100 then and now reads
        // 102.5, the file is rendered up to 2.5 seconds.
        manual->setTimeObserver([this](double now) { mRecorder->renderTo(now - mRecordStart); });
      }
    } else {
      // Dropping the recorder makes the destructor skip rendering and finishing, while the flag
      // lets the host report the failure.
      mRecorder.reset();
      mAudioOutFailed = true;
    }
  }
  if (options.fakeDevices) {
    mFakes = dev::Devices::installFakes(devOptions);
  } else {
    dev::Devices::installDesktop(devOptions);
  }
  // The compose sheet sends through the device's mail account.
  if (auto mail = dev::Devices::current().mail) {
    if (options.noMailAccount) mail->setAccountDisabledForRun(true);
    // The compose sheet's service is global, so a weak pointer keeps it from holding the mail
    // service alive after the devices are uninstalled.
    std::weak_ptr<dev::MailService> weakMail = mail;
    ui::MailComposeViewController::setService(
        {[weakMail] {
           auto m = weakMail.lock();
           return m && m->canSendMail();
         },
         [weakMail](const core::MailMessage& message, double wallTime, std::function<void(core::MailDelivery)> done) {
           if (auto m = weakMail.lock()) {
             m->send(message, wallTime, std::move(done));
           } else if (done) {
             // The sender still gets its answer when the mail service has gone, instead of waiting
             // for a callback that never comes.
             done(core::MailDelivery::Failed);
           }
         }});
  }
  if (auto& location = dev::Devices::current().locationSimulator) {
    // A latitude without a longitude, or the reverse, leaves the simulator's own position in
    // place.
    if (options.latitude && options.longitude) location->setPosition(*options.latitude, *options.longitude);
    if (options.declination) location->setDeclination(*options.declination);
    location->setHeadingAvailable(!options.noHeading);
  }
  // The device's orientation follows the motion simulator.
  if (auto& motion = dev::Devices::current().motion) ui::Device::current().setOrientation(motion->deviceOrientation());
  mOrientationFeed = core::NotificationCenter::defaultCenter().addObserver(
      dev::kDeviceOrientationDidChangeNotification, [](const core::Notification& n) {
        // The pointer form of any_cast yields null for another payload type, so such a
        // notification is ignored rather than throwing.
        if (const auto* o = std::any_cast<core::DeviceOrientation>(&n.object)) ui::Device::current().setOrientation(*o);
      });

  mApplication = std::make_unique<ui::Application>(makeDelegate ? makeDelegate() : nullptr);
  if (auto& scheduler = dev::Devices::current().notifications) {
    // Captures the session and uses mApplication unchecked, so the destructor clears this callback
    // before it resets the application.
    scheduler->onReceive = [this](const dev::LocalNotification& n) {
      ui::LocalNotification note;
      note.identifier = std::to_string(n.identifier);
      note.alertBody = n.alertBody;
      note.alertAction = n.alertAction;
      note.soundName = n.soundName;
      note.fireDate = n.fireDate;
      note.applicationIconBadgeNumber = n.applicationIconBadgeNumber;
      note.userInfo = n.userInfo.dictionary();
      mApplication->receiveLocalNotification(note);
    };
    scheduler->onBadgeChange = [this](int badge) { mApplication->setApplicationIconBadgeNumber(badge); };
  }
}

// Teardown runs roughly backwards. The application terminates while its devices still work, then
// the callbacks into it are cleared, and only then is it destroyed. The recorder is finished
// before the devices go, but the object itself lives on until the members are destroyed, after the
// uninstall.
HostSession::~HostSession() {
  terminate();
  if (auto& scheduler = dev::Devices::current().notifications) {
    scheduler->onReceive = nullptr;
    scheduler->onBadgeChange = nullptr;
  }
  mApplication.reset();
  mOrientationFeed.cancel();
  ui::MailComposeViewController::setService({});
  if (mRecorder) {
    if (auto* manual = dynamic_cast<core::ManualClock*>(&mClock)) manual->setTimeObserver(nullptr);
    // Renders the stretch up to the clock's present time, so the file covers the whole run; this
    // reads the clock, which must still exist.
    mRecorder->renderTo(mClock.now() - mRecordStart);
    mRecorder->finish();
  }
  dev::Devices::uninstall();
  UIDeviceHardware::setPlatformSource(nullptr);
  UIDeviceHardware::setNativeScaleSource(nullptr);
  ImageLoaderConfig pictures = imageLoaderConfig();
  // The pool is withdrawn only if it is this session's own; a configuration set since by someone
  // else keeps its pool.
  if (pictures.decodePool == &mDecodePool) pictures.decodePool = nullptr;
  setImageLoaderConfig(pictures);
}

// Returns the application's own answer, after the loop has worked off whatever start-up queued.
bool HostSession::launch(const ui::LaunchOptions& options) {
  // Layout runs on every turn, drawn or not, so a touch lands on what a user would see; the
  // window composes only when it shows a frame (and the headless host only for a screenshot).
  mLoop.setTurnObserver([this] {
    // The window is looked up on each turn because there is none until the application makes one
    // key, and it may change later.
    if (ui::Window* w = window()) w->layoutIfDue();
  });
  bool ok = mApplication->launch(options);
  mLoop.runUntilIdle();
  return ok;
}

bool HostSession::isInBackground() const { return mApplication->state() == ui::Application::State::Background; }

void HostSession::sendTouch(int phase, float x, float y) {
  ui::Window* window = this->window();
  if (!window) return;
  const auto p = static_cast<ui::TouchPhase>(phase);
  ui::Window::TouchPoint point{0, gfx::Point{x, y}};
  mLoop.postInput([this, window, p, point] {
    // The touch is delivered on a later turn, when the window may have been replaced or the
    // application sent away. The captured pointer is compared with the current key window before
    // it is used, and a touch that no longer fits is dropped.
    if (this->window() == window && !isInBackground()) window->sendTouches(p, {point}, mLoop.now());
  });
}

void HostSession::enterBackground() {
  if (isInBackground()) return;
  // A finger still down is lost with the screen, as on the phone.
  if (ui::Window* w = window()) w->cancelAllTouches(mLoop.now());
  mApplication->enterBackground();
  // The scheduler learns of the change after the application here, but before it in
  // enterForeground, so it counts the application as active throughout both transitions.
  if (auto& scheduler = dev::Devices::current().notifications) scheduler->setApplicationActive(false);
  mLoop.runUntilIdle();
}

void HostSession::enterForeground() {
  if (!isInBackground()) return;
  if (auto& scheduler = dev::Devices::current().notifications) scheduler->setApplicationActive(true);
  mApplication->enterForeground();
  mLoop.runUntilIdle();
}

void HostSession::terminate() {
  if (mTerminated || !mApplication) return;
  // Set before the application is told, so a nested call, or the later one from the destructor,
  // returns at once.
  mTerminated = true;
  mLoop.setTurnObserver(nullptr);
  // An application that was never launched gets no termination call.
  if (mApplication->state() != ui::Application::State::NotRunning) {
    mApplication->terminate();
    mLoop.runUntilIdle();
  }
}

ui::Window* HostSession::window() const { return mApplication ? mApplication->keyWindow() : nullptr; }

}  // namespace host
