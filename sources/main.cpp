// Orvanta's command line: the desktop window, or the headless host running a script.
#include <malloc.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "App/BuiltInTools.h"
#include "App/OrvantaAppDelegate.h"
#include "Common/UIDeviceHardware.h"
#include "Platform/Host/HeadlessHost.h"
#include "Platform/Core/Paths.h"
#include "Platform/Host/HostOptions.h"
#include "Platform/Host/CameraSetup.h"
#include "Platform/Host/MicrophoneSetup.h"
#include "Platform/Host/WindowModule.h"

int main(int argc, char** argv) {
  // Pictures, layer contents and frames are large buffers, many short-lived: each goes back to the
  // system when freed. glibc's moving threshold would otherwise serve them from the heap after the
  // first few were freed and keep their pages there.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = host::parseHostOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "orvanta: %s\n", error.c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(host::hostUsage().c_str(), stdout);
    return 0;
  }
  if (options->version) {
    std::printf("orvanta %s\n", ORVANTA_VERSION);
    return 0;
  }
  // Every bundle holds the dimension table; without one nothing can be laid out.
  const std::string marker = "dimens-iPhone.plist";
  std::string bundle = options->bundle;
  if (bundle.empty()) {
    bundle = core::Paths::findBundleFolder(marker);
    if (bundle.empty()) {
      auto looked = core::Paths::bundleCandidates();
      std::fprintf(stderr, "orvanta: no bundle found (looked in %s and %s)\n", looked[0].c_str(), looked[1].c_str());
      return 1;
    }
  } else if (!std::filesystem::is_regular_file(std::filesystem::path(bundle) / marker)) {
    std::fprintf(stderr, "orvanta: no bundle found (looked in %s)\n", bundle.c_str());
    return 1;
  }
  if (!host::installMicrophone(*options, std::cerr)) return 2;
  if (!host::installCamera(*options, std::cerr)) return 2;
  registerBuiltInTools();
  host::SessionOptions session;
  session.home = options->home;
  session.deviceName = options->device;
  session.bundleDir = bundle;
  session.noMailAccount = options->noMailAccount;
  session.latitude = options->latitude;
  session.longitude = options->longitude;
  session.declination = options->declination;
  session.noHeading = options->noHeading;
  auto makeDelegate = [] { return std::make_shared<OrvantaAppDelegate>(); };
  if (options->headless) {
    session.fakeDevices = true;
    session.wallClockStart = options->clockStart;
    session.audioOut = options->audioOut;
    return host::runHeadless(session, options->script, makeDelegate, std::cerr);
  }
  session.fakeDevices = false;
  // The ruler's inch is the simulated phone's: its own points per inch, as the ruler takes them.
  options->pointsPerInch = [] { return static_cast<double>(static_cast<int>(UIDeviceHardware::getDeviceDPI())); };
  return host::runWindow(session, *options, makeDelegate);
}
