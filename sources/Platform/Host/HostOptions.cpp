// Command-line parsing and the --help text (which lists the desktop window's keys).
#include "Platform/Host/HostOptions.h"

#include "Platform/UI/DeviceProfile.h"

namespace host {

std::optional<HostOptions> parseHostOptions(const std::vector<std::string>& args, std::string& error) {
  HostOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--home") {
      if (!value(o.home)) return std::nullopt;
    } else if (a == "--device") {
      if (!value(o.device)) return std::nullopt;
      if (!ui::DeviceProfile::find(o.device)) {
        error = "unknown device \"" + o.device + "\" (see --help)";
        return std::nullopt;
      }
    } else if (a == "--script") {
      if (!value(o.script)) return std::nullopt;
    } else if (a == "--bundle") {
      if (!value(o.bundle)) return std::nullopt;
    } else if (a == "--replay-motion") {
      if (!value(o.motionReplay)) return std::nullopt;
    } else {
      error = "unknown option \"" + a + "\" (see --help)";
      return std::nullopt;
    }
  }
  if (o.headless && o.script.empty() && !o.help && !o.version) {
    error = "--headless needs --script FILE";
    return std::nullopt;
  }
  return o;
}

std::string hostUsage() {
  std::string devices;
  for (const auto& p : ui::DeviceProfile::all()) {
    devices += "                      " + p.name + " (" + std::to_string(static_cast<int>(p.screenSize.width)) +
               "x" + std::to_string(static_cast<int>(p.screenSize.height)) + " points)\n";
  }
  return "usage: orvanta [--home DIR] [--device NAME] [--replay-motion FILE.csv]\n"
         "       orvanta --headless --script FILE [--home DIR] [--device NAME]\n"
         "\n"
         "  --home DIR          keep every file under DIR (Documents, Config, tmp, Outbox)\n"
         "  --device NAME       the phone to simulate:\n" +
         devices +
         "  --headless          run a script on a virtual clock with simulated devices, no window\n"
         "  --script FILE       the steps to run (wait, tap, down, move, up, drag, tilt, turn,\n"
         "                      orientation, key, screenshot, dump)\n"
         "  --replay-motion F   feed the accelerometer from a recording (time,x,y,z per line)\n"
         "  --version           print the version\n"
         "\n"
         "Window keys (the mouse is your finger):\n"
         "  arrow keys          tilt the phone (up/down: pitch, left/right: roll), 5 degrees a press\n"
         "  shift + arrows      tilt by 1 degree\n"
         "  0                   lay the phone flat, screen up\n"
         "  [ and ]             turn the phone (heading) by 10 degrees\n"
         "  1 to 6              hold the phone: 1 portrait, 2 upside down, 3 landscape left,\n"
         "                      4 landscape right, 5 face up, 6 face down\n"
         "  s                   shake\n"
         "  h                   home: to the background, and back on the next press\n"
         "  m                   mute switch\n"
         "  Escape              quit\n";
}

}  // namespace host
