// Small shared helpers: sound-file listing, the sign of an integer, rounding to multiples of three.
#include "App/SharedFunctions.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "App/AppConfiguration.h"
#include "Platform/Core/Format.h"
#include "Platform/Devices/Devices.h"
#include "Platform/Devices/LocationManager.h"
#include "Platform/Devices/UrlOpener.h"

namespace fs = std::filesystem;

// Helpers that scan a folder, round numbers, sample the compass's availability and hand web
// addresses to the device's opener. Both page functions build their address from the current
// configuration and return what openAddress reports. The heading flag is a snapshot, so
// updateHeadingAvailability has to run again after a change of permission.
bool listFilesWithExtension(const std::string& extension, std::vector<std::string>& list, const std::string& folder) {
  if (extension.empty()) return false;
  list.clear();
  // path::extension() keeps its dot, so the wanted text needs one too; "a.tar.gz" matches "gz",
  // not "tar.gz".
  const std::string wanted = "." + extension;
  std::error_code ec;
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
  const fs::recursive_directory_iterator end;
  // An error on opening or advancing ends the loop without throwing, and the entries found so far
  // stay in the list.
  for (; !ec && it != end; it.increment(ec)) {
    const fs::path& path = it->path();
    if (path.extension() == wanted) list.push_back(path.lexically_relative(folder).string());
  }
  return true;
}

std::int32_t signOfInt(std::int32_t v) { return v < 0 ? -1 : 1; }

float roundToMultipleOfThree(float v) {
  const double d = v;
  // 4 gives 3 × ceil(1.33) = 6, and −4 gives −6 below; exact multiples stay as they are.
  if (d > 0) return static_cast<float>(3.0 * std::ceil(d / 3.0));
  if (d < 0) return static_cast<float>(3.0 * std::floor(d / 3.0));
  return 3.0f;
}

bool gIsHeadingAvailable = true;

void updateHeadingAvailability() {
  const int status = dev::LocationManager::authorizationStatus();
  gIsHeadingAvailable = dev::LocationManager::headingAvailable() && dev::LocationManager::locationServicesEnabled() &&
                        (status == 3 || status == 4);
}

namespace {
bool openAddress(const std::string& url) {
  auto& urls = dev::Devices::current().urls;
  return urls && urls->openURL(url);
}
}  // namespace

bool openTwitterPage(const std::string& account) {
  return openAddress(AppConfiguration::current().socialProfileBase + account);
}

bool openStoreReviewPage(std::int64_t identifier) {
  std::string url = core::format("%s/wa/viewContentsUserReviews?", AppConfiguration::current().storeWebBase.c_str());
  url = core::format("%stype=Purple+Software&id=", url.c_str());
  // The cast makes the argument match %lld where std::int64_t is a plain long.
  url = core::format("%s%lld", url.c_str(), static_cast<long long>(identifier));
  return openAddress(url);
}
