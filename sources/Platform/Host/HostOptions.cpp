// Command-line parsing and the --help text (which lists the desktop window's keys).
#include "Platform/Host/HostOptions.h"

#include <cctype>
#include <cstdlib>
#include <ctime>

#include <cmath>
#include <sstream>

#include "Platform/Core/Format.h"
#include "Platform/UI/DeviceProfile.h"

namespace host {

// Turns the command line into a HostOptions and writes the help text. parseHostOptions walks the
// words once, checking values as it reads them, with parseLocalClock and parseLocation for the
// structured ones, and then checks which options go together. A failure comes back as nullopt with
// a sentence in error. parseLocalClock reads a local time in the C library's zone and gives it as
// seconds since the epoch, or nullopt when the text or date does not fit. hostUsage describes
// options, steps and keys in fixed text, so a change to the parsing needs a matching change there.
std::optional<double> parseLocalClock(const std::string& text) {
  // Exactly 19 characters: digits with '-', 'T' and ':' in their places.
  static constexpr const char* kShape = "dddd-dd-ddTdd:dd:dd";
  // The length comes first because the loop and num below read fixed positions up to the 19th
  // character.
  if (text.size() != 19) return std::nullopt;
  for (std::size_t i = 0; i < 19; ++i) {
    const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
    // A d stands for a digit; the other characters must match exactly, so a space or a lower-case
    // t in place of T is refused.
    if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return std::nullopt;
  }
  // stoi cannot throw here: the loop has shown these places to be digits, and four digits fit an
  // int.
  auto num = [&](std::size_t at, std::size_t n) { return std::stoi(text.substr(at, n)); };
  std::tm tm{};
  // tm counts years from 1900 and months from 0, so 2027-01-01 gives 127 and 0.
  tm.tm_year = num(0, 4) - 1900;
  tm.tm_mon = num(5, 2) - 1;
  tm.tm_mday = num(8, 2);
  tm.tm_hour = num(11, 2);
  tm.tm_min = num(14, 2);
  tm.tm_sec = num(17, 2);
  // A negative value lets mktime decide whether daylight saving applies. With 0 it would take a
  // summer time as standard time and could shift the hour, which the comparison below would then
  // refuse.
  tm.tm_isdst = -1;
  // mktime rewrites tm in place, so the fields as typed are kept to compare with. Month 13 or
  // second 60 needs no check of its own: it is carried over into the next field and no longer
  // matches.
  const std::tm asked = tm;
  // -1 is the failure value of mktime, but also the time one second before the epoch, so that one
  // moment is refused as well.
  const std::time_t t = std::mktime(&tm);
  // mktime moves 31 April to 1 May; such a date (or an hour skipped by a clock change) is refused.
  if (t == static_cast<std::time_t>(-1) || tm.tm_year != asked.tm_year || tm.tm_mon != asked.tm_mon ||
      tm.tm_mday != asked.tm_mday || tm.tm_hour != asked.tm_hour || tm.tm_min != asked.tm_min ||
      tm.tm_sec != asked.tm_sec) {
    return std::nullopt;
  }
  return static_cast<double>(t);
}

namespace {

// "LAT,LON[,DECL]": numbers in the C locale, a place that exists and a declination within ±180.
bool parseLocation(const std::string& text, HostOptions& o) {
  std::vector<double> parts;
  std::istringstream in(text);
  for (std::string part; std::getline(in, part, ',');) {
    std::size_t used = 0;
    // used receives how many characters were read, and text left over, as in 48.8N, makes the
    // location invalid. Reading in the C locale keeps the point as the decimal sign; a decimal
    // comma would clash with the separator.
    const double v = core::parseRealC(part, &used);
    // The empty part catches a doubled comma, as in 48,,2.
    if (part.empty() || used != part.size() || !std::isfinite(v)) return false;
    parts.push_back(v);
  }
  // getline yields no empty part after a final comma, so "48,2," would otherwise pass as two
  // numbers.
  if (!text.empty() && text.back() == ',') return false;
  if (parts.size() < 2 || parts.size() > 3) return false;
  if (std::fabs(parts[0]) > 90 || std::fabs(parts[1]) > 180) return false;
  if (parts.size() == 3 && std::fabs(parts[2]) > 180) return false;
  // Written after all the checks, so a refused text leaves the options as they were. Without a
  // third number o.declination is not touched.
  o.latitude = parts[0];
  o.longitude = parts[1];
  if (parts.size() == 3) o.declination = parts[2];
  return true;
}

}  // namespace

// args holds the options alone: a program name in front would be refused as an unknown option.
// --help and --version do not end the loop, so a bad word beside them is still an error.
std::optional<HostOptions> parseHostOptions(const std::vector<std::string>& args, std::string& error) {
  HostOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the word after the option and moves i onto it, so that the loop carries on behind it.
    // a is bound to the option's own element and still names it after i has moved. On false, error
    // is already filled in and the caller just returns.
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
      // Looked up here so that a misspelt name is reported as a command-line error, pointing to
      // the help text that lists the names.
      if (!ui::DeviceProfile::find(o.device)) {
        error = "unknown device \"" + o.device + "\" (see --help)";
        return std::nullopt;
      }
    } else if (a == "--real-size") {
      o.realSize = true;
    } else if (a == "--monitor-dpi") {
      std::string text;
      if (!value(text)) return std::nullopt;
      char* end = nullptr;
      const double dpi = std::strtod(text.c_str(), &end);
      // end must sit at the terminator, or 96dpi would pass as 96. Empty text is tested apart,
      // because strtod leaves end at the terminator there too. The range is written as a negation
      // so that nan, which strtod reads and which fails both comparisons, is refused.
      if (text.empty() || *end != '\0' || !(dpi >= 20 && dpi <= 2000)) {
        error = "--monitor-dpi needs dots per inch from 20 to 2000, got \"" + text + "\"";
        return std::nullopt;
      }
      o.monitorDpi = dpi;
    } else if (a == "--script") {
      if (!value(o.script)) return std::nullopt;
    } else if (a == "--bundle") {
      if (!value(o.bundle)) return std::nullopt;
    } else if (a == "--no-mail-account") {
      o.noMailAccount = true;
    } else if (a == "--replay-motion") {
      // The path is just stored, as with --script, --audio-out and --microphone; a file that
      // cannot be used comes to light later, when it is opened.
      if (!value(o.motionReplay)) return std::nullopt;
    } else if (a == "--audio-out") {
      if (!value(o.audioOut)) return std::nullopt;
    } else if (a == "--microphone") {
      if (!value(o.microphone)) return std::nullopt;
    } else if (a == "--camera") {
      if (!value(o.camera)) return std::nullopt;
      // installCamera takes an empty camera to mean that the option was not given, so an explicit
      // empty value is refused here instead of quietly choosing the default.
      if (o.camera.empty()) {
        error = "--camera needs a picture, a folder of pictures or \"test\"";
        return std::nullopt;
      }
    } else if (a == "--microphone-permission") {
      std::string text;
      if (!value(text)) return std::nullopt;
      if (text != "granted" && text != "denied") {
        error = "--microphone-permission is granted or denied, got \"" + text + "\"";
        return std::nullopt;
      }
      // The check above leaves two possible words, so not granted means denied.
      o.microphonePermission = text == "granted";
    } else if (a == "--clock") {
      std::string text;
      if (!value(text)) return std::nullopt;
      // The typed text stays in its own variable for the message, since parseLocalClock gives no
      // reason for a refusal.
      o.clockStart = parseLocalClock(text);
      if (!o.clockStart) {
        error = "--clock needs a local date and time YYYY-MM-DDTHH:MM:SS, got \"" + text + "\"";
        return std::nullopt;
      }
    } else if (a == "--location") {
      std::string text;
      if (!value(text)) return std::nullopt;
      // Fills latitude, longitude and, when given, declination in o directly. It does not say
      // which number was wrong, so the message states all the limits.
      if (!parseLocation(text, o)) {
        error = "--location needs LAT,LON or LAT,LON,DECL (latitude -90 to 90, longitude and declination -180 to 180)";
        return std::nullopt;
      }
    } else if (a == "--no-heading" || a == "--no-magnetometer") {
      // Both spellings set the same flag, so giving the two together changes nothing.
      o.noHeading = true;
    } else {
      error = "unknown option \"" + a + "\" (see --help)";
      return std::nullopt;
    }
  }
  // Options are checked against one another after the loop, so their order does not matter:
  // --clock may stand before --headless.
  if (o.clockStart && !o.headless) {
    error = "--clock sets the virtual clock of --headless";
    return std::nullopt;
  }
  // Either option is enough to be refused; a headless run has no window whose size they could set.
  if (o.headless && (o.realSize || o.monitorDpi)) {
    error = "--real-size and --monitor-dpi size the desktop window";
    return std::nullopt;
  }
  // An empty path counts as the option not being given.
  if (!o.audioOut.empty() && !o.headless) {
    error = "--audio-out records the sound of --headless";
    return std::nullopt;
  }
  // --help and --version are let through, so asking for either beside --headless needs no script.
  if (o.headless && o.script.empty() && !o.help && !o.version) {
    error = "--headless needs --script FILE";
    return std::nullopt;
  }
  return o;
}

// The device list comes from DeviceProfile::all, so a profile added there shows up without a
// change here. The other text is fixed: its ranges, defaults and key names repeat what other code
// decides and must be changed along with it.
std::string hostUsage() {
  std::string devices;
  for (const auto& p : ui::DeviceProfile::all()) {
    // The casts cut sizes to whole points; to_string on a floating-point width of 320 would print
    // 320.000000.
    devices += "                      " + p.name + " (" + std::to_string(static_cast<int>(p.screenSize.width)) +
               "x" + std::to_string(static_cast<int>(p.screenSize.height)) + " points)\n";
  }
  // Neighbouring literals are joined before the first +, so this is text + devices + text, and
  // devices being a std::string is what makes the + work. Descriptions in the options part start
  // after 22 characters, as do the lines of devices. The micro sign is written as two escaped
  // UTF-8 bytes; the T behind it is no hex digit, so the escape ends there, while a letter from A
  // to F would be read as part of it.
  return "usage: orvanta [--home DIR] [--device NAME] [--replay-motion FILE.csv] [--no-mail-account]\n"
         "               [--location LAT,LON[,DECL]] [--no-heading | --no-magnetometer]\n"
         "               [--microphone FILE.wav] [--microphone-permission granted|denied]\n"
         "               [--camera FILE|DIR|test] [--real-size] [--monitor-dpi N]\n"
         "       orvanta --headless --script FILE [--home DIR] [--device NAME] [--clock TIME]\n"
         "               [--location LAT,LON[,DECL]] [--no-heading | --no-magnetometer]\n"
         "               [--camera FILE|DIR|test] [--audio-out FILE.wav]\n"
         "\n"
         "  --home DIR          keep every file under DIR (Documents, Config, tmp, Outbox)\n"
         "  --device NAME       the phone to simulate:\n" +
         devices +
         "  --headless          run a script on a virtual clock with simulated devices, no window\n"
         "  --script FILE       the steps to run (wait, tap, down, move, up, drag, tilt, turn,\n"
         "                      orientation, key, screenshot, dump, motion FILE.csv, location,\n"
         "                      location-auth, location-services, location-error, zoom,\n"
         "                      field, heading-error, microphone)\n"
         "  --replay-motion F   feed the accelerometer from a recording (time,x,y,z per line)\n"
         "  --audio-out F.wav   headless: render every sound (effects, tracks, metronome beats)\n"
         "                      at the virtual clock's time into a 48 kHz 16-bit stereo WAV file;\n"
         "                      the same script writes the same bytes\n"
         "  --clock TIME        headless: start the virtual wall clock at YYYY-MM-DDTHH:MM:SS,\n"
         "                      local time in the zone of TZ (default 2027-01-01 00:00 UTC)\n"
         "  --no-mail-account   run as a phone without a mail account (mail buttons offer the\n"
         "                      account settings instead); sent mail otherwise lands in the\n"
         "                      Outbox folder as .eml and, in the window, opens in xdg-email\n"
         "  --location LAT,LON[,DECL]\n"
         "                      where the phone is, in degrees (default 48.8584,2.2945), and how far\n"
         "                      true north lies clockwise of magnetic north there (default 2)\n"
         "  --no-heading        a phone without a compass (no heading hardware)\n"
         "  --no-magnetometer   the same: no magnetometer, so no heading and no teslameter\n"
         "  --microphone F.wav  the microphone hears a 44.1 kHz sound file, mixed to mono and\n"
         "                      looped (headless default: silence; window: the capture device)\n"
         "  --microphone-permission granted|denied\n"
         "                      the answer to the microphone question (headless default granted;\n"
         "                      the window otherwise asks once and keeps the answer)\n"
         "  --camera F|DIR|test what the camera sees: a PNG or JPEG picture, a folder of them shown\n"
         "                      one a second in name order, or a generated test picture\n"
         "                      (headless default: test; window: the webcams /dev/video*, the\n"
         "                      first as the back camera and the second as the front one, or\n"
         "                      the test picture when there is none)\n"
         "  --real-size         show the phone at its real size (an inch of the ruler is an inch\n"
         "                      on the monitor), from the monitor's dots per inch\n"
         "  --monitor-dpi N     the monitor's dots per inch, when it reports a wrong one (X often\n"
         "                      says 96)\n"
         "  --version           print the version\n"
         "\n"
         "Script steps (one a line, # starts a comment; points and seconds; README.md has more):\n"
         "  wait S              let S seconds pass on the virtual clock\n"
         "  tap X Y             touch down and up\n"
         "  down X Y, move X Y, up X Y   one touch phase each\n"
         "  drag X1 Y1 X2 Y2 S  a straight drag sampled every 1/60 s\n"
         "  tilt P R [I]        set the offsets from the held orientation: pitch, roll and\n"
         "                      in-plane, degrees (0 0 = as held)\n"
         "  turn DEGREES        set the heading\n"
         "  orientation N       hold the device in orientation 1 to 6, offsets cleared\n"
         "  key NAME            a window key: up down left right , . (also shift+up ...),\n"
         "                      0, 1 to 6, [, ], shake (or s), mute, g, home (away and straight\n"
         "                      back), h (away, and back at the next h, as in the window);\n"
         "                      background or foreground (taps reach nothing between)\n"
         "  motion F.csv        the accelerometer plays a recording (time,x,y,z) from now, once\n"
         "  location LAT LON    move the phone (latitude -90 to 90, longitude -180 to 180)\n"
         "  location-auth N     the location permission: 0 not asked, 1 restricted, 2 denied,\n"
         "                      3 always, 4 while in use\n"
         "  location-services on|off   the phone's location services switch\n"
         "  location-error CODE the location service reports an error (1 denied, 2 network,\n"
         "                      3 heading)\n"
         "  zoom X Y FACTOR     pinch (the window: mouse wheel) the zooming view under X Y by\n"
         "                      FACTOR (2 = twice as large), keeping the point under X Y; fails\n"
         "                      when nothing zooms there\n"
         "  heading-error CODE  as location-error (1: access to the heading denied)\n"
         "  field X Y Z         the magnetometer reads this field (µT, the phone's axes: x right,\n"
         "                      y up the screen, z out of it) instead of the earth's\n"
         "  field earth         the earth's field again (turning the phone turns it)\n"
         "  field replay F.csv  the field plays a recording (time,x,y,z in µT) from now, once\n"
         "  microphone F.wav|silence|sine AMP HZ\n"
         "                      what the microphone hears from now: a 44.1 kHz sound file (mixed\n"
         "                      to mono, looped), silence, or a sine of amplitude AMP (16-bit\n"
         "                      units, 0 to 32767) at HZ\n"
         "  screenshot F.png    the screen at the device's scale\n"
         "  dump F.json         the view tree, one object a view:\n"
         "      class, frame [x, y, w, h] (window points), tag, hidden, alpha, children;\n"
         "      text   what it reads (labels, buttons, fields, readouts drawn as pictures)\n"
         "      image  the picture it shows by its bundle name (\"bubble.png\"), a cell of a\n"
         "             sheet (\"stopwatch_digits.png#7\"), \"drawn\" when made in code;\n"
         "             image views and buttons give null when they show none\n"
         "      background, state   buttons: the background on show and the state\n"
         "             (normal, highlighted, selected, disabled)\n"
         "Exit status: 0 done, 1 a step failed, 2 a file could not be saved during the run\n"
         "(each such file is named once on standard error), or the script could not be read.\n"
         "\n"
         "Window keys (the mouse is your finger). The phone is held in an orientation and turned\n"
         "from it by offsets about its own axes; keys and steps set them, never pile them up:\n"
         "  up / down           pitch +5 / -5 degrees (the top edge rises / sinks)\n"
         "  left / right        roll -5 / +5 degrees (about the long axis)\n"
         "  , and .             in-plane -5 / +5 degrees (counterclockwise / clockwise as you\n"
         "                      look at the screen: levelling a phone standing on an edge)\n"
         "  shift + any of these   1 degree instead of 5\n"
         "  0                   clear the offsets, keep the held orientation\n"
         "  1 to 6              hold the phone: 1 portrait, 2 upside down, 3 on its left edge,\n"
         "                      4 on its right edge, 5 face up, 6 face down; offsets cleared\n"
         "  [ and ]             heading -10 / +10 degrees\n"
         "  s                   shake\n"
         "  g                   a magnet near the phone: off, 100, 300, 1000 \xC2\xB5T along z, off\n"
         "  h                   home: minimises the window, the app goes to the background;\n"
         "                      restoring the window (or h again) brings it back\n"
         "  m                   mute switch\n"
         "  mouse wheel         zoom the view under the pointer that zooms (a photo being cropped)\n"
         "  r                   real size on or off (see --real-size)\n"
         "  Escape              quit\n";
}

}  // namespace host
