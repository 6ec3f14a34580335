// Reading texts, alarm test and CSV line of the teslameter.
#include "SensorMeters/TeslameterReading.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/Format.h"
#include "SensorMeters/MeterRecordingFiles.h"

float TeslameterReading::magnitude(double x, double y, double z) {
  return static_cast<float>(std::sqrt(x * x + y * y + z * z));
}

TeslameterReading::Texts TeslameterReading::texts(double x, double y, double z, std::int64_t unit) {
  const bool mG = isMilliGauss(unit);
  const double f = mG ? 10 : 1;
  const float m = magnitude(x, y, z);
  Texts t;
  t.x = core::format("X:   %.1f", x * f);
  t.y = core::format("Y:   %.1f", y * f);
  t.z = core::format("Z:   %.1f", z * f);
  t.value = core::format("%.1f", static_cast<double>(mG ? m * 10.0f : m));
  t.unit = mG ? "mG" : "|T";
  return t;
}

bool TeslameterReading::alarms(float m, float threshold, bool alertEnabled) { return alertEnabled && m >= threshold; }

std::string TeslameterReading::csvLine(double wallTime, double x, double y, double z, std::int64_t unit) {
  const bool mG = isMilliGauss(unit);
  const double f = mG ? 10 : 1;
  const float m = magnitude(x, y, z) * static_cast<float>(f);
  return MeterRecordingFiles::csvDateTime(wallTime) +
         core::format(",%.1f,%.1f,%.1f,%.1f,%s\n", x * f, y * f, z * f, static_cast<double>(m), mG ? "mG" : "\xC2\xB5T");
}

double TeslameterReading::interval(const core::Value& stored) {
  if (!stored.isNumber() && !stored.isString()) return kDefaultInterval;
  const double s = stored.doubleValue();
  if (!std::isfinite(s) || s <= 0) return kDefaultInterval;
  return std::clamp(s, kMinInterval, kMaxInterval);
}

namespace {

// The leading decimal number of a text, strictly: optional blanks, a sign, digits, an optional
// fraction; 0 when the text does not start so.
double leadingDecimal(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  const std::size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t digits = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  if (i == digits) return 0;
  if (i + 1 < text.size() && text[i] == '.' && text[i + 1] >= '0' && text[i + 1] <= '9') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  }
  const double v = core::parseRealC(text.substr(start, i - start));
  return std::isfinite(v) ? v : 0;
}

}  // namespace

float TeslameterReading::thresholdFromText(const std::string& text, std::int64_t unit) {
  const double v = leadingDecimal(text);
  if (isMilliGauss(unit)) {
    const double typed = std::max(v, 300.0);
    return typed > 999999 ? 99999.9f : static_cast<float>(typed / 10);
  }
  return static_cast<float>(std::min(std::max(v, 30.0), 99999.0));
}

std::string TeslameterReading::thresholdText(float threshold, std::int64_t unit) {
  return core::format("%.0f", isMilliGauss(unit) ? threshold * 10.0 : static_cast<double>(threshold));
}
