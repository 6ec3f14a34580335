// The application headless in a fresh temporary home, for the benchmarks that drive it: the
// build's bundle, the fake devices, a virtual clock; launched, and the home removed afterwards.
#pragma once

#include <memory>
#include <string>

#include "App/BuiltInTools.h"
#include "App/OrvantaAppDelegate.h"
#include "Core/TempDir.h"
#include "Platform/Host/HeadlessHost.h"
#include "Platform/UI/Window.h"

struct HeadlessRun {
  // Declared first: the host goes before its home.
  TempDir home;
  std::unique_ptr<host::HeadlessHost> host;

  HeadlessRun() {
    registerBuiltInTools();
    host::SessionOptions options;
    options.home = home.path();
    options.bundleDir = ORVANTA_TEST_BUNDLE;
    host = std::make_unique<host::HeadlessHost>(options, [] { return std::make_shared<OrvantaAppDelegate>(); });
    host->session().launch();
  }
  // The clock moves on and everything due runs.
  void step(double seconds) {
    host->clock().advance(seconds);
    host->session().loop().runUntilIdle();
  }
  ui::Window& window() { return *host->session().window(); }
};
