// Choosing and holding the device services.
#include "Platform/Devices/Devices.h"

#include <cstdlib>
#include <filesystem>

#include "Platform/Devices/DesktopNotificationPresenter.h"
#include "Platform/Devices/FakeAudioOutput.h"
#include "Platform/Devices/FakeAudioStream.h"
#include "Platform/Devices/FakeUrlOpener.h"
#include "Platform/Devices/LocationSimulator.h"
#include "Platform/Devices/MailService.h"
#include "Platform/Devices/MotionSimulator.h"
#include "Platform/Devices/NotificationScheduler.h"
#include "Platform/Devices/OpenAlAudioOutput.h"
#include "Platform/Devices/OpenAlAudioStream.h"
#include "Platform/Devices/OpenAlDevice.h"
#include "Platform/Devices/RatingPrompt.h"
#include "Platform/Devices/RecordingMailLauncher.h"
#include "Platform/Devices/RecordingNotificationPresenter.h"
#include "Platform/Devices/UsageReporter.h"
#include "Platform/Devices/XdgMailLauncher.h"
#include "Platform/Devices/XdgUrlOpener.h"

namespace dev {

// Keeps one process-wide set of device services and swaps it as a whole. Both installers first
// tear down the previous set, then fill the same static object, so references to it stay valid
// while the services inside change. Simulators are stored twice, once as the source that is read
// and once as the object that is moved, and both pointers share one instance. Teardown closes the
// stream before the audio device it plays through.
Devices& Devices::current() {
  static Devices devices;
  return devices;
}

void Devices::installDesktop(const DeviceOptions& options) {
  // Closes the previous audio device before a new one is opened.
  uninstall();
  Devices& d = current();
  // The bundle's mixer settings keep effect latency low; a user's own ALSOFT_CONF wins.
  const std::filesystem::path mixerSettings = options.bundleDir / "alsoft.conf";
  std::error_code ec;
  // This has to run before the device is opened, because OpenAL Soft reads the variable when it
  // initialises. The error code overload keeps a failed lookup from throwing; the setting is then
  // left alone.
  if (std::filesystem::exists(mixerSettings, ec)) ::setenv("ALSOFT_CONF", mixerSettings.c_str(), 0);
  auto audio = OpenAlAudioOutput::openDesktop(options.bundleDir);
  // The stream plays through the output's own device, which must be read here, before the next
  // line moves the output away.
  d.stream = std::make_shared<OpenAlAudioStream>(audio->device(), options.bundleDir, OpenAlAudioStream::Mode::Feeder);
  d.audio = std::move(audio);
  d.motionSimulator = std::make_shared<MotionSimulator>();
  // Location is built on the motion simulator, so that one has to exist first.
  d.locationSimulator = std::make_shared<LocationSimulator>(d.motionSimulator);
  d.motion = d.motionSimulator;
  d.location = d.locationSimulator;
  d.urls = std::make_shared<XdgUrlOpener>();
  d.notifications = std::make_shared<NotificationScheduler>(
      NotificationStore(options.configDir), std::make_shared<DesktopNotificationPresenter>());
  d.ratingPrompt = std::make_shared<RatingPrompt>();
  d.usageReporter = std::make_shared<UsageReporter>();
  d.mail = std::make_shared<MailService>(std::make_shared<XdgMailLauncher>());
}

FakeDevices Devices::installFakes(const DeviceOptions& options) {
  uninstall();
  FakeDevices f;
  f.audio = std::make_shared<FakeAudioOutput>(options.bundleDir);
  // The stream's callback holds the fake output weakly, so it does not keep it alive. Once the
  // output is gone, the callback answers false, meaning not silenced.
  std::weak_ptr<FakeAudioOutput> weakAudio = f.audio;
  f.stream = std::make_shared<FakeAudioStream>(options.bundleDir, FakeAudioStream::kDefaultRate,
                                               FakeAudioStream::Pacing::MainLoop, [weakAudio] {
                                                 auto a = weakAudio.lock();
                                                 return a && a->isSilenced();
                                               });
  f.motion = std::make_shared<MotionSimulator>();
  f.location = std::make_shared<LocationSimulator>(f.motion);
  f.urls = std::make_shared<FakeUrlOpener>();
  f.notificationsShown = std::make_shared<RecordingNotificationPresenter>();
  // Kept in the configuration folder as on the desktop, so a later run finds what an earlier one
  // left pending.
  f.notifications =
      std::make_shared<NotificationScheduler>(NotificationStore(options.configDir), f.notificationsShown);
  f.mailLauncher = std::make_shared<RecordingMailLauncher>();
  f.mail = std::make_shared<MailService>(f.mailLauncher);

  Devices& d = current();
  d.audio = f.audio;
  d.stream = f.stream;
  // With a loopback device the returned audio and stream pointers are empty, so a caller must test
  // them before use. The output and the stream are given the same device, and the other fakes are
  // still installed.
  if (options.loopback) {
    f.audio.reset();
    f.stream.reset();
    d.audio = std::make_shared<OpenAlAudioOutput>(options.loopback, options.bundleDir);
    d.stream = std::make_shared<OpenAlAudioStream>(options.loopback, options.bundleDir,
                                                   OpenAlAudioStream::Mode::PulledBeforeRender);
  }
  d.motionSimulator = f.motion;
  d.locationSimulator = f.location;
  // The caller's typed fakes and the installed services are the same objects, so moving the
  // returned simulator changes what the program reads.
  d.motion = f.motion;
  d.location = f.location;
  d.urls = f.urls;
  d.notifications = f.notifications;
  d.ratingPrompt = std::make_shared<RatingPrompt>();
  d.usageReporter = std::make_shared<UsageReporter>();
  d.mail = f.mail;
  return f;
}

void Devices::uninstall() {
  Devices& d = current();
  // The stream's feeder lets go of the device before it closes.
  if (auto* stream = dynamic_cast<OpenAlAudioStream*>(d.stream.get())) stream->close();
  if (auto* openAl = dynamic_cast<OpenAlAudioOutput*>(d.audio.get())) {
    // Closing is explicit because other holders may keep the output or the device alive after the
    // set is dropped.
    if (openAl->device()) openAl->device()->close();
  }
  // Assigning an empty set releases the members in declaration order, audio before stream, so the
  // closing order above cannot be left to this line.
  d = Devices{};
}

}  // namespace dev
