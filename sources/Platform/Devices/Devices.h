// The device services in use, chosen at start-up: the desktop's backends or scriptable fakes.
#pragma once

#include <filesystem>
#include <memory>

namespace dev {

class AudioOutput;
class AudioStream;
class FakeAudioStream;
class FakeAudioOutput;
class FakeUrlOpener;
class LocationSimulator;
class LocationSource;
class MailService;
class MotionSimulator;
class MotionSource;
class NotificationScheduler;
class OpenAlDevice;
class RatingPrompt;
class RecordingMailLauncher;
class RecordingNotificationPresenter;
class UrlOpener;
class UsageReporter;

struct DeviceOptions {
  // Where relative sound paths start.
  std::filesystem::path bundleDir;
  // Where pending notifications are kept between runs; empty keeps them in memory. The fakes
  // always keep them in memory.
  std::filesystem::path configDir;
  // The fakes only: effects, tracks and the stream play through this loopback device (rendered
  // by whoever holds it) instead of being recorded by the fake output and stream.
  std::shared_ptr<OpenAlDevice> loopback;
};

// The fakes, typed, for the script or test that drives them.
struct FakeDevices {
  std::shared_ptr<FakeAudioOutput> audio;
  // Follows the main loop's clock whenever its audio clock is read.
  std::shared_ptr<FakeAudioStream> stream;
  std::shared_ptr<MotionSimulator> motion;
  std::shared_ptr<LocationSimulator> location;
  std::shared_ptr<FakeUrlOpener> urls;
  std::shared_ptr<RecordingNotificationPresenter> notificationsShown;
  std::shared_ptr<NotificationScheduler> notifications;
  std::shared_ptr<RecordingMailLauncher> mailLauncher;
  std::shared_ptr<MailService> mail;
};

struct Devices {
  std::shared_ptr<AudioOutput> audio;
  // The pull stream for sounds that must fall on exact frames (the metronome's beats).
  std::shared_ptr<AudioStream> stream;
  std::shared_ptr<MotionSource> motion;
  std::shared_ptr<LocationSource> location;
  std::shared_ptr<UrlOpener> urls;
  std::shared_ptr<NotificationScheduler> notifications;
  std::shared_ptr<RatingPrompt> ratingPrompt;
  std::shared_ptr<UsageReporter> usageReporter;
  // The mail account: the outbox, handed to xdg-email on the desktop, recorded by the fakes.
  std::shared_ptr<MailService> mail;
  // The simulator behind motion and location, which the desktop's keys and script steps move.
  std::shared_ptr<MotionSimulator> motionSimulator;
  std::shared_ptr<LocationSimulator> locationSimulator;

  // The services in use (all empty until one of the installs below).
  static Devices& current();
  // Opens the audio device (or reports in one line that there is none), xdg-open for
  // addresses, desktop notifications; the simulator for motion and location. Needs the main
  // run loop to exist first.
  static void installDesktop(const DeviceOptions& options);
  // With a loopback device in the options, the audio fakes stay empty and the real output and
  // stream play through it.
  static FakeDevices installFakes(const DeviceOptions& options = {});
  // Drops every service (closing the audio device); objects still held elsewhere go quiet.
  static void uninstall();
};

}  // namespace dev
