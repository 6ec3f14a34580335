// The whole application on the headless host: a home of the test's own, the fake devices, a
// virtual clock, and script text run step by step as the host's scripts run.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "App/ObituaryAlert.h"
#include "App/OrvantaAppDelegate.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Host/HeadlessHost.h"
#include "Platform/Host/HeadlessScript.h"

namespace testsupport {

class HeadlessApp : public host::HeadlessHost {
 public:
  // Not launched yet; the bundle the build made unless the test points at another, on the
  // default phone unless it names one.
  explicit HeadlessApp(const std::string& home, const std::string& bundleDir = ORVANTA_TEST_BUNDLE,
                       const std::string& device = "", std::optional<double> wallClockStart = std::nullopt)
      : host::HeadlessHost(sessionOptionsFor(home, bundleDir, device, wallClockStart),
                           [] { return std::make_shared<OrvantaAppDelegate>(); }) {}

  static host::SessionOptions sessionOptionsFor(const std::string& home, const std::string& bundleDir,
                                                const std::string& device,
                                                std::optional<double> wallClockStart) {
    host::SessionOptions o;
    o.home = home;
    o.deviceName = device;
    o.bundleDir = bundleDir;
    o.fakeDevices = true;
    o.wallClockStart = wallClockStart;
    return o;
  }

  // A launch on which the discontinuation notice does not cover the screen.
  bool launchPastNotice() {
    core::UserDefaults::standard().setInteger(kGeneralRunCountToShowObituaryAlert, 1);
    return session().launch();
  }

  // Parses the text and runs its steps in order; the first that fails fails the test.
  void runScript(const std::string& text) {
    host::ScriptError err;
    auto script = host::HeadlessScript::parse(text, &err);
    ASSERT_TRUE(script) << err.line << ": " << err.message;
    for (const auto& step : script->steps()) {
      std::string error;
      ASSERT_TRUE(runStep(step, error)) << step.line << ": " << error;
    }
  }
};

}  // namespace testsupport
