// Reading zone1970.tab coordinates (ISO 6709 degrees and minutes, optionally seconds).
#include "Platform/Devices/PlaceTable.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "Platform/Core/Paths.h"
#include "Platform/Core/ReadFile.h"

namespace dev {

namespace {

// "+4852" / "+00220" / "+404251" / "-0740023": sign, then degDigits digits of degrees, two of
// minutes, optionally two of seconds. Consumes what it reads from `s`.
std::optional<double> readAngle(std::string_view& s, int degDigits) {
  // The sign is required: it alone marks where the longitude starts, as the two angles follow each
  // other with nothing between.
  if (s.empty() || (s[0] != '+' && s[0] != '-')) return std::nullopt;
  const double sign = s[0] == '-' ? -1 : 1;
  std::size_t n = 1;
  while (n < s.size() && std::isdigit(static_cast<unsigned char>(s[n]))) ++n;
  const std::size_t digits = n - 1;
  // The digit count tells the forms apart: with degDigits 2, four digits are degrees and minutes,
  // and six add seconds.
  if (digits != std::size_t(degDigits + 2) && digits != std::size_t(degDigits + 4)) return std::nullopt;
  auto num = [&](std::size_t at, std::size_t len) {
    int v = 0;
    for (std::size_t i = 0; i < len; ++i) v = v * 10 + (s[at + i] - '0');
    return v;
  };
  const int deg = num(1, degDigits);
  const int min = num(1 + degDigits, 2);
  const int sec = digits == std::size_t(degDigits + 4) ? num(3 + degDigits, 2) : 0;
  if (min >= 60 || sec >= 60) return std::nullopt;
  // The view moves on only after a successful read, so the caller's next read begins at the
  // following angle's sign.
  s.remove_prefix(n);
  // "-0740023" with three degree digits gives -(74 + 0/60 + 23/3600), about -74.0064. The sign
  // multiplies the whole sum, so it also counts when the degrees are 0.
  return sign * (deg + min / 60.0 + sec / 3600.0);
}

}  // namespace

PlaceTable PlaceTable::parse(std::string_view text) {
  PlaceTable t;
  while (!text.empty()) {
    const std::size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    // A last line without a newline consumes all the remaining text, which ends the loop.
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    if (line.empty() || line[0] == '#') continue;
    const std::size_t t1 = line.find('\t');
    if (t1 == std::string_view::npos) continue;
    const std::size_t t2 = line.find('\t', t1 + 1);
    if (t2 == std::string_view::npos) continue;
    std::string_view coords = line.substr(t1 + 1, t2 - t1 - 1);
    std::string_view zone = line.substr(t2 + 1);
    // The zone ends at the next tab or, without a comment column, at the line's end, where a CRLF
    // file leaves a carriage return.
    zone = zone.substr(0, zone.find('\t'));
    if (!zone.empty() && zone.back() == '\r') zone.remove_suffix(1);
    const auto lat = readAngle(coords, 2);
    if (!lat) continue;
    const auto lon = readAngle(coords, 3);
    // Characters left after the longitude mean a malformed column, so the line is dropped like one
    // out of range.
    if (!lon || !coords.empty() || std::fabs(*lat) > 90 || std::fabs(*lon) > 180) continue;
    // "America/Argentina/Buenos_Aires" becomes "Buenos Aires"; a zone without a slash is used
    // whole.
    const std::size_t slash = zone.rfind('/');
    std::string locality(slash == std::string_view::npos ? zone : zone.substr(slash + 1));
    for (char& c : locality) {
      if (c == '_') c = ' ';
    }
    if (locality.empty()) continue;
    t.mPlaces.push_back({std::move(locality), *lat, *lon});
  }
  return t;
}

const PlaceTable& PlaceTable::bundled() {
  // Read once, on the first call. A file that cannot be read then leaves the table empty for the
  // rest of the run.
  static const PlaceTable table = [] {
    auto bytes = core::readFileContents(core::Paths::shared().bundleFolder() + "/places.tab", 1u << 20);
    if (!bytes) return PlaceTable{};
    return parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  }();
  return table;
}

double PlaceTable::distanceKm(double lat1, double lon1, double lat2, double lon2) {
  constexpr double kEarthKm = 6371.0088;
  const double r = std::numbers::pi / 180;
  const double dlat = (lat2 - lat1) * r, dlon = (lon2 - lon1) * r;
  // The haversine formula: one degree of latitude comes to about 111.2 km. The min below keeps
  // rounding from pushing asin's argument above 1.
  const double a = std::sin(dlat / 2) * std::sin(dlat / 2) +
                   std::cos(lat1 * r) * std::cos(lat2 * r) * std::sin(dlon / 2) * std::sin(dlon / 2);
  return 2 * kEarthKm * std::asin(std::min(1.0, std::sqrt(a)));
}

std::optional<std::string> PlaceTable::nearestLocality(double latitude, double longitude) const {
  if (!std::isfinite(latitude) || !std::isfinite(longitude)) return std::nullopt;
  const Place* best = nullptr;
  // Starting at the limit makes it the search's bound: a place at exactly 25 km still counts, and
  // of two equally near the later wins.
  double bestKm = kMaxDistanceKm;
  for (const auto& p : mPlaces) {
    const double d = distanceKm(latitude, longitude, p.latitude, p.longitude);
    if (d <= bestKm) {
      bestKm = d;
      best = &p;
    }
  }
  return best ? std::optional<std::string>(best->locality) : std::nullopt;
}

}  // namespace dev
