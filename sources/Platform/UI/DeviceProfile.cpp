// The table of device classes. Tablets run the phone layout on a phone-sized screen.
#include "Platform/UI/DeviceProfile.h"

#include <algorithm>
#include <cctype>

namespace ui {

// Holds the fixed table of device profiles and looks them up by name or model identifier. The
// table is built on first use and lives until the program ends, so returned pointers and
// references stay valid. Its order matters: the first row is the default and wins among rows
// sharing an identifier.
const std::vector<DeviceProfile>& DeviceProfile::all() {
  static const std::vector<DeviceProfile> profiles = {
      {"iPhone 6", "iPhone7,2", {375, 667}, 2, 2},
      {"iPhone 6 (zoomed)", "iPhone7,2", {320, 568}, 2, 2.34375f},
      {"iPhone 6s", "iPhone8,1", {375, 667}, 2, 2},
      {"iPhone 6 Plus", "iPhone7,1", {414, 736}, 3, 2.608f},
      {"iPhone 6 Plus (zoomed)", "iPhone7,1", {375, 667}, 3, 2.88f},
      {"iPhone 6s Plus", "iPhone8,2", {414, 736}, 3, 2.608f},
      {"iPhone 5", "iPhone5,1", {320, 568}, 2, 2},
      {"iPhone 5s", "iPhone6,1", {320, 568}, 2, 2},
      {"iPhone 4", "iPhone3,1", {320, 480}, 2, 2},
      {"iPhone 4S", "iPhone4,1", {320, 480}, 2, 2},
      {"iPhone 3GS", "iPhone2,1", {320, 480}, 1, 1},
      {"iPod Touch 5G", "iPod5,1", {320, 568}, 2, 2},
      {"iPod Touch 4G", "iPod4,1", {320, 480}, 2, 2},
      {"iPad 2", "iPad2,1", {320, 480}, 1, 1},
      {"iPad Air", "iPad4,1", {320, 480}, 2, 2},
  };
  return profiles;
}

const DeviceProfile* DeviceProfile::find(std::string_view key) {
  auto lower = [](std::string_view s) {
    std::string r(s);
    std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return std::tolower(c); });
    return r;
  };
  // Names are compared in lower case, so "IPHONE 6S" finds "iPhone 6s".
  const std::string k = lower(key);
  for (const auto& p : all()) {
    if (lower(p.name) == k) return &p;
  }
  for (const auto& p : all()) {
    // Identifiers must match exactly, case included; "iPhone7,2" gives the plain iPhone 6, and its
    // zoomed row is reached only by name.
    if (p.modelIdentifier == key) return &p;
  }
  return nullptr;
}

const DeviceProfile& DeviceProfile::defaultProfile() { return all().front(); }

}  // namespace ui
