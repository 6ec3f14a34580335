// The command line of the program: which host, which phone, where its files live.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace host {

struct HostOptions {
  bool headless = false;
  bool help = false;
  bool version = false;
  std::string home;        // --home DIR: every file of the program under one folder
  std::string device;      // --device NAME: the simulated phone
  std::string script;      // --script FILE (headless)
  std::string bundle;      // --bundle DIR: another bundle folder (normally beside the program)
  std::string motionReplay;  // --replay-motion FILE.csv
  std::optional<double> clockStart;  // --clock: the virtual wall clock's start, seconds since 1970
  bool noMailAccount = false;  // --no-mail-account
  // --location LAT,LON[,DECL]: where the simulated phone is, and the declination there.
  std::optional<double> latitude, longitude, declination;
  bool noHeading = false;  // --no-heading: a phone without a magnetometer
  std::string microphone;      // --microphone FILE.wav: what the microphone hears
  std::optional<bool> microphonePermission;  // --microphone-permission granted|denied
  std::string camera;  // --camera FILE|DIR|test: what the camera sees
  std::string audioOut;  // --audio-out FILE.wav (headless): everything played, rendered to a file
  bool realSize = false;             // --real-size: a point of the phone as large as on the phone
  std::optional<double> monitorDpi;  // --monitor-dpi N: the monitor's dots per inch, over what it reports
  // The simulated phone's points per inch, asked once the session runs (the program's device table).
  std::function<double()> pointsPerInch;
};

// nullopt with a message for an unknown option or a missing value.
std::optional<HostOptions> parseHostOptions(const std::vector<std::string>& args, std::string& error);
std::string hostUsage();
// "YYYY-MM-DDTHH:MM:SS" read as local time (the zone of TZ), in seconds since 1970; nullopt for
// any other text or a date that does not exist.
std::optional<double> parseLocalClock(const std::string& text);

}  // namespace host
