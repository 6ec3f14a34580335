// The stopwatch's mail: subject and plain-text body for the list of the current mode.
#include "TimeTools/StopWatchMail.h"

#include <cmath>
#include <ctime>

#include "Platform/Core/Format.h"
#include "TimeTools/CStopWatch.h"

namespace {

// "Lap 02, 03)" style runs of 1-based numbers.
std::string lapNumbers(const std::vector<std::int32_t>& indexes) {
  std::string out;
  for (std::size_t i = 0; i < indexes.size(); ++i) {
    out += core::format(i + 1 < indexes.size() ? "%.2d, " : "%.2d)\n", indexes[i] + 1);
  }
  return out;
}

}  // namespace

std::string StopWatchMail::dateText(const std::optional<double>& unixSeconds) {
  if (!unixSeconds || !std::isfinite(*unixSeconds)) return {};
  // Far outside what a clock shows: nothing rather than a wrapped date.
  if (*unixSeconds < -1e11 || *unixSeconds > 1e11) return {};
  // Whole milliseconds first, as date formatters count, so 8.52 stored as 8.5199999 reads .52;
  // the hundredths are then cut, not rounded.
  const long long ms = std::llround(*unixSeconds * 1000);
  const long long secs = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
  const int hundredths = static_cast<int>((ms - secs * 1000) / 10);
  const std::time_t t = static_cast<std::time_t>(secs);
  std::tm tm{};
  if (!localtime_r(&t, &tm)) return {};
  return core::format("%04d-%02d-%02d %02d:%02d:%02d.%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                      tm.tm_min, tm.tm_sec, hundredths);
}

StopWatchMail StopWatchMail::formatMail(const CStopWatch& w, bool splitMode) {
  StopWatchMail mail;
  mail.subject = splitMode ? "Stopwatch - Split data" : "Stopwatch - Lap data";
  std::string& b = mail.body;
  b += "Start: " + dateText(w.startTime()) + "\n";
  const std::vector<double>& list = splitMode ? w.getSplitData() : w.getLapData();
  const char* name = splitMode ? "Split" : "Lap";
  for (std::size_t i = list.size(); i > 0; --i) {
    b += core::format("%s %.2d  -  %s\n", name, static_cast<int>(i), CStopWatch::doubleToString(list[i - 1], ":").c_str());
  }
  b += "Stop: " + dateText(w.pauseTime()) + "\n";
  if (splitMode) {
    b += "\n";
    return mail;
  }
  if (w.getLapCount() == 0) return mail;
  double fastest = 0, slowest = 0;
  const auto fast = w.lapMinIndexWithValue(&fastest);
  const auto slow = w.lapMaxIndexWithValue(&slowest);
  b += "\nAverage Lap Time: " + CStopWatch::doubleToString(w.lapAverage(), ":") + "\n";
  b += "Fastest Lap Time: " + CStopWatch::doubleToString(fastest, ":") + " (Lap " + lapNumbers(fast.value_or(std::vector<std::int32_t>{}));
  b += "Slowest Lap Time: " + CStopWatch::doubleToString(slowest, ":") + " (Lap " + lapNumbers(slow.value_or(std::vector<std::int32_t>{}));
  b += "Span Time: " + CStopWatch::doubleToString(slowest - fastest, ":") + "\n";
  return mail;
}
