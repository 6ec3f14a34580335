// The stopwatch's mail: subject and plain-text body for the list of the current mode.
#pragma once

#include <optional>
#include <string>

class CStopWatch;

struct StopWatchMail {
  std::string subject;
  std::string body;

  // Split mode mails the splits, lap mode the laps with their statistics.
  static StopWatchMail formatMail(const CStopWatch& stopWatch, bool splitMode);
  // "yyyy-MM-dd HH:mm:ss.SS" in the local time zone; empty for none.
  static std::string dateText(const std::optional<double>& unixSeconds);
};
