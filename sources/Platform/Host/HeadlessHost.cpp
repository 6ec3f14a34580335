// Script steps: touches go in as run-loop input events at the clock's time, waits advance it.
#include "Platform/Host/HeadlessHost.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "Platform/Core/AtomicFile.h"
#include "Platform/Core/WriteFailures.h"
#include "Platform/Devices/AudioOutput.h"
#include "Platform/Devices/CsvRecording.h"
#include "Platform/Devices/FakeAudioOutput.h"
#include "Platform/Devices/LocationSimulator.h"
#include "Platform/Devices/MicrophoneSignal.h"
#include "Platform/Devices/SignalMicrophone.h"
#include "Platform/Devices/MotionSimulator.h"
#include "Platform/Host/SimulatorKeys.h"
#include "Platform/Host/ViewTreeDump.h"
#include "Platform/Core/Format.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/Window.h"

namespace host {

namespace {
// Runs a parsed script against a HostSession whose time moves when a step advances mClock.
// runHeadless reads and parses the file before it builds a host, so a bad script never starts the
// application. run launches the session, hands the steps to runStep in order and terminates the
// session whether or not one failed. Steps that change something call settle, so the work they
// queue is done before the next step looks at the result.
constexpr double kDragStep = 1.0 / 60;

// The wall clock starts where the options say before the session is made: the notification
// scheduler it installs delivers what came due while the program was away by that time.
core::ManualClock& startedAt(core::ManualClock& clock, const SessionOptions& options) {
  // Without a start time the clock keeps its own default.
  if (options.wallClockStart) clock.setWallTime(*options.wallClockStart);
  return clock;
}
}  // namespace

// mClock is declared before mSession, so it exists when startedAt sets it and the session takes
// it; swapping the two members would use the clock before it is constructed. mAudioOut is kept for
// the message in run.
HeadlessHost::HeadlessHost(const SessionOptions& options, DelegateFactory makeDelegate)
    : mSession(startedAt(mClock, options), options, std::move(makeDelegate)), mAudioOut(options.audioOut) {}

void HeadlessHost::settle() { mSession.loop().runUntilIdle(); }

void HeadlessHost::touch(int phase, double x, double y) {
  // Touches are input events: one per turn, with the calls they queue run in between.
  mSession.sendTouch(phase, static_cast<float>(x), static_cast<float>(y));
  settle();
}

// Numbers are read from step.args without a size check, in the order HeadlessScript::parse stored
// them, so a step built by hand must carry as many as its kind needs. Where a simulator is null,
// tilt, turn, orientation, location and field steps do nothing and still succeed.
bool HeadlessHost::runStep(const ScriptStep& step, std::string& error) {
  using Kind = ScriptStep::Kind;
  const auto& a = step.args;
  const auto& fakes = mSession.fakes();
  switch (step.kind) {
    case Kind::Wait:
      // Time moves first, so that the loop, run until idle afterwards, finds what has come due.
      mClock.advance(a[0]);
      settle();
      return true;
    case Kind::Tap:
      touch(static_cast<int>(ui::TouchPhase::Began), a[0], a[1]);
      touch(static_cast<int>(ui::TouchPhase::Ended), a[0], a[1]);
      return true;
    case Kind::Down:
      touch(static_cast<int>(ui::TouchPhase::Began), a[0], a[1]);
      return true;
    case Kind::Move:
      touch(static_cast<int>(ui::TouchPhase::Moved), a[0], a[1]);
      return true;
    case Kind::Up:
      touch(static_cast<int>(ui::TouchPhase::Ended), a[0], a[1]);
      return true;
    case Kind::Drag: {
      const double seconds = a[4];
      // One move for each started 1/60 s: 0.5 s gives 30, 0.04 s gives 3. The 1e-9 keeps rounding
      // noise just above a whole number from adding a step, and the minimum of 1 gives a drag of 0
      // seconds a single move, straight to the end point.
      const int steps = std::max(1, static_cast<int>(std::ceil(seconds / kDragStep - 1e-9)));
      touch(static_cast<int>(ui::TouchPhase::Began), a[0], a[1]);
      for (int i = 1; i <= steps; ++i) {
        // Equal shares add up to the time asked for. Time moves before the touch, so a drag from x
        // = 0 to 60 in 0.5 s makes its first move to x = 2 after 1/60 s.
        mClock.advance(seconds / steps);
        const double t = static_cast<double>(i) / steps;
        touch(static_cast<int>(ui::TouchPhase::Moved), a[0] + (a[2] - a[0]) * t, a[1] + (a[3] - a[1]) * t);
      }
      touch(static_cast<int>(ui::TouchPhase::Ended), a[2], a[3]);
      return true;
    }
    case Kind::Tilt:
      // The third angle counts as 0 when left out, not as unchanged.
      if (fakes.motion) fakes.motion->tilt(a[0], a[1], a.size() > 2 ? a[2] : 0);
      settle();
      return true;
    case Kind::Turn:
      if (fakes.motion) fakes.motion->turn(a[0]);
      settle();
      return true;
    case Kind::Orientation:
      // The parser lets through whole numbers from 1 to 6, so the cast loses nothing.
      if (fakes.motion) fakes.motion->setOrientation(core::deviceOrientationFromNumber(static_cast<long long>(a[0])));
      settle();
      return true;
    case Kind::Location:
      if (fakes.location) fakes.location->setPosition(a[0], a[1]);
      settle();
      return true;
    case Kind::LocationAuth:
      if (fakes.location) fakes.location->setAuthorizationStatus(static_cast<int>(a[0]));
      settle();
      return true;
    case Kind::LocationServices:
      if (fakes.location) fakes.location->setLocationServicesEnabled(step.text == "on");
      settle();
      return true;
    case Kind::LocationError:
      if (fakes.location) fakes.location->injectError(static_cast<int>(a[0]));
      settle();
      return true;
    case Kind::Field: {
      if (!fakes.location) return true;
      if (step.text == "earth") {
        fakes.location->setFieldOverride(std::nullopt);
      } else if (step.text == "replay") {
        // The field (time,x,y,z in µT, the device's axes) plays from now, once.
        auto recording = dev::CsvRecording::load(step.file, 4);
        if (!recording || !fakes.location->replayField(std::move(*recording))) {
          error = "cannot replay " + step.file + " (time,x,y,z per line, two lines at least)";
          return false;
        }
      } else {
        // The parser leaves text empty for the X Y Z form, which is how it lands here with three
        // numbers.
        fakes.location->setFieldOverride(dev::Vector3{a[0], a[1], a[2]});
      }
      settle();
      return true;
    }
    case Kind::Key:
      // background, foreground and h are handled before the key lookup, since they act on the
      // session and not on a simulated device.
      if (step.text == "background") {
        mSession.enterBackground();
      } else if (step.text == "foreground") {
        mSession.enterForeground();
      } else if (step.text == "h") {
        // As the window's h: away, and back at the next press.
        if (mSession.isInBackground()) {
          mSession.enterForeground();
        } else {
          mSession.enterBackground();
        }
      } else if (auto key = SimulatorKeys::fromName(step.text)) {
        // The window's keys; home there hides the window until it is restored, here it is both.
        if (!SimulatorKeys::press(*key, fakes.motion.get(), dev::Devices::current().audio.get(),
                                  fakes.location.get())) {
          // A false from press is taken as home: the application leaves and comes straight back,
          // so both transitions run within one step.
          mSession.enterBackground();
          mSession.enterForeground();
        }
      }
      settle();
      return true;
    case Kind::Motion: {
      // The accelerometer plays the recording (time,x,y,z) from now, once.
      auto recording = dev::CsvRecording::load(step.text, 4);
      // An empty recording and a null motion simulator are errors here: unlike tilt, this step
      // does not pass without effect.
      if (!recording || recording->empty() || !fakes.motion || !fakes.motion->replay(std::move(*recording), false)) {
        error = "cannot replay " + step.text + " (time,x,y,z per line)";
        return false;
      }
      settle();
      return true;
    }
    case Kind::Zoom: {
      ui::Window* window = mSession.window();
      if (!window) {
        error = "there is no window to zoom in";
        return false;
      }
      // Layout comes before the search, or the point could be matched against frames that are
      // about to change.
      window->layoutIfNeeded();
      const gfx::Point p{static_cast<float>(a[0]), static_cast<float>(a[1])};
      ui::ScrollView* zooming = ui::ScrollView::zoomingViewAt(*window, p);
      if (!zooming) {
        error = "nothing zooms at " + core::format("%g %g", a[0], a[1]);
        return false;
      }
      // p is a window point, while zoomBy is given it in the scroll view's own coordinates.
      zooming->zoomBy(static_cast<float>(a[2]), zooming->convertPointFromView(p, nullptr));
      settle();
      return true;
    }
    case Kind::Microphone: {
      std::optional<dev::MicrophoneSignal> signal;
      if (step.text == "silence") {
        signal = dev::MicrophoneSignal::silence();
      } else if (step.text == "sine") {
        signal = dev::MicrophoneSignal::sine(a[0], a[1]);
      } else {
        std::string why;
        // The file is read when the step runs, not when the script is parsed, so an unreadable one
        // fails here, after the earlier steps have taken effect.
        signal = dev::MicrophoneSignal::load(step.text, why);
        if (!signal) {
          error = "microphone " + why;
          return false;
        }
      }
      dev::SignalMicrophone::hearEverywhere(*signal);
      settle();
      return true;
    }
    case Kind::Screenshot: {
      ui::Window* window = mSession.window();
      if (!window) {
        error = "there is no window to take a picture of";
        return false;
      }
      // Composing first makes the saved picture show the views as they stand now, not as they were
      // at the last composed frame.
      window->compositor().composeFull();
      if (!window->compositor().image().saveFile(step.text, gfx::ImageFormat::Png)) {
        error = "cannot write " + step.text;
        return false;
      }
      return true;
    }
    case Kind::Dump: {
      ui::Window* window = mSession.window();
      if (!window) {
        error = "there is no window to dump";
        return false;
      }
      // What the next frame would show: laid out, and drawn where views draw themselves.
      window->layoutIfNeeded();
      window->displaySubtreeIfNeeded(window->compositor().scale());
      std::string json = dumpViewTree(*window);
      if (!core::AtomicFile::write(step.text, core::Data(json.begin(), json.end()))) {
        error = "cannot write " + step.text;
        return false;
      }
      return true;
    }
  }
  // Each kind returns from its own case, so this is reached just for a value outside the enum.
  return true;
}

int HeadlessHost::run(const HeadlessScript& script, std::ostream& errors) {
  // The count is not tied to this host, so the run is judged by the difference. It is read before
  // launch so that a save failing during launch counts too.
  const std::uint64_t failedWritesBefore = core::WriteFailures::count();
  if (mSession.audioOutFailed()) {
    errors << "orvanta: cannot write the audio file " << mAudioOut << "\n";
    return 2;
  }
  mSession.launch();
  for (const auto& step : script.steps()) {
    std::string error;
    if (!runStep(step, error)) {
      errors << "orvanta: script line " << step.line << ": " << error << "\n";
      // The application still gets its normal end after a failed step, and the status is 1 even if
      // a save failed as well.
      mSession.terminate();
      return 1;
    }
  }
  // Terminating comes before the second count, so that a save failing while the application ends
  // is noticed.
  mSession.terminate();
  // A save that failed was said at the time; the status lets the script's caller notice too.
  return core::WriteFailures::count() != failedWritesBefore ? kExitSaveFailed : 0;
}

int runHeadless(const SessionOptions& options, const std::string& scriptPath, DelegateFactory makeDelegate,
                std::ostream& errors) {
  std::ifstream in(scriptPath, std::ios::binary);
  if (!in) {
    errors << "orvanta: cannot read the script " << scriptPath << "\n";
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();
  ScriptError parseError;
  auto script = HeadlessScript::parse(text.str(), &parseError);
  if (!script) {
    errors << "orvanta: script line " << parseError.line << ": " << parseError.message << "\n";
    return 1;
  }
  // makeDelegate is moved into the host and must not be used after this.
  HeadlessHost host(options, std::move(makeDelegate));
  return host.run(*script, errors);
}

}  // namespace host
