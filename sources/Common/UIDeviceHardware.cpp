// Which phone this is: model identifier, model name, the device-class tests and points per inch.
#include "Common/UIDeviceHardware.h"

#include <sys/utsname.h>

#include <cmath>
#include <utility>

namespace {

// Answers questions about the device from one string, the model identifier. The parameterless
// calls fetch it through platform(), from an installed source or else the kernel, and pass it to
// the overload that does the work; nothing is cached, so a newly set source counts from the next
// call. Some class tests compare the model name found in the table, others the raw identifier. The
// density also needs the screen's scale, which has a replaceable source of its own.
struct ModelRow {
  std::string_view identifier;
  std::string_view name;
};

// Tried in this order; the identifier must match exactly.
constexpr ModelRow kModels[] = {
    {"iPhone1,1", "iPhone 1G"},
    {"iPhone1,2", "iPhone 3G"},
    {"iPhone2,1", "iPhone 3GS"},
    {"iPhone3,1", "iPhone 4"},
    {"iPhone3,2", "iPhone 4"},
    {"iPhone3,3", "iPhone 4 (Verizon)"},
    {"iPhone4,1", "iPhone 4S"},
    {"iPhone5,1", "iPhone 5"},
    {"iPhone5,2", "iPhone 5"},
    {"iPhone5,3", "iPhone 5c"},
    {"iPhone5,4", "iPhone 5c"},
    {"iPhone6,1", "iPhone 5s"},
    {"iPhone6,2", "iPhone 5s"},
    {"iPhone7,1", "iPhone 6 Plus"},
    {"iPhone7,2", "iPhone 6"},
    {"iPhone8,1", "iPhone 6s"},
    {"iPhone8,2", "iPhone 6s Plus"},
    {"iPod1,1", "iPod Touch 1G"},
    {"iPod2,1", "iPod Touch 2G"},
    {"iPod3,1", "iPod Touch 3G"},
    {"iPod4,1", "iPod Touch 4G"},
    {"iPod5,1", "iPod Touch 5G"},
    {"iPod7,1", "iPod Touch 6G"},
    {"iPad1,1", "iPad 1"},
    {"iPad2,1", "iPad 2 (WiFi)"},
    {"iPad2,2", "iPad 2 (GSM)"},
    {"iPad2,3", "iPad 2 (CDMAV)"},
    {"iPad2,4", "iPad 2 (CDMAS)"},
    {"iPad2,5", "iPad Mini (WiFi)"},
    {"iPad2,6", "iPad Mini (GSM)"},
    {"iPad2,7", "iPad Mini (CDMA)"},
    {"iPad3,1", "iPad 3 (WiFi)"},
    {"iPad3,2", "iPad 3 (GSM)"},
    {"iPad3,3", "iPad 3 (CDMA)"},
    {"iPad3,4", "iPad 4 (WiFi)"},
    {"iPad3,5", "iPad 4 (GSM)"},
    {"iPad3,6", "iPad 4 (CDMA)"},
    {"iPad4,1", "iPad Air"},
    {"iPad4,2", "iPad Air"},
    {"iPad4,3", "iPad Air"},
    {"iPad4,4", "iPad Mini 2"},
    {"iPad4,5", "iPad Mini 2"},
    {"iPad4,6", "iPad Mini 2"},
    {"iPad4,7", "iPad Mini 3"},
    {"iPad4,8", "iPad Mini 3"},
    {"iPad4,9", "iPad Mini 3"},
    {"iPad5,1", "iPad Mini 4"},
    {"iPad5,2", "iPad Mini 4"},
    {"iPad5,3", "iPad Air 2"},
    {"iPad5,4", "iPad Air 2"},
    {"i386", "Simulator"},
    {"x86_64", "Simulator"},
};

// Created on first use, so it is ready even when a static initialiser elsewhere sets it. The
// reference lets the setter replace the stored function.
std::function<std::string()>& platformSource() {
  static std::function<std::string()> source;
  return source;
}

std::function<double()>& nativeScaleSource() {
  static std::function<double()> source;
  return source;
}

// An empty string when the kernel call fails; it matches no table row and no class test, so the
// density falls to the default.
std::string machineName() {
  utsname info{};
  if (uname(&info) != 0) return {};
  return info.machine;
}

double nativeScale() {
  auto& source = nativeScaleSource();
  // An empty function tests false, which selects the default scale of 1.
  return source ? source() : 1.0;
}

// A text shorter than the prefix is simply unequal, because substr cuts the count to what is
// there.
bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

std::string UIDeviceHardware::platform() {
  auto& source = platformSource();
  return source ? source() : machineName();
}

std::string UIDeviceHardware::platformString() { return platformString(platform()); }
bool UIDeviceHardware::isIphone4() { return isIphone4(platform()); }
bool UIDeviceHardware::isIpod4() { return isIpod4(platform()); }
bool UIDeviceHardware::isIpod3() { return isIpod3(platform()); }
bool UIDeviceHardware::isIphone3GS() { return isIphone3GS(platform()); }
bool UIDeviceHardware::isIphone6x() { return isIphone6x(platform()); }
bool UIDeviceHardware::isIphone6xPlus() { return isIphone6xPlus(platform()); }
bool UIDeviceHardware::isSmallScreen() { return isSmallScreen(platform()); }
// Both sources are asked on each call, so the identifier and the scale belong to the same moment.
float UIDeviceHardware::getDeviceDPI() { return getDeviceDPI(platform(), nativeScale()); }

// An identifier without a row comes back unchanged, so callers get a printable name for a model
// the table lacks.
std::string UIDeviceHardware::platformString(std::string_view identifier) {
  for (const auto& row : kModels) {
    if (row.identifier == identifier) return std::string(row.name);
  }
  return std::string(identifier);
}

// Compares the name, so several identifiers count: "iPhone3,1" becomes "iPhone 4" and "iPhone4,1"
// becomes "iPhone 4S", and both begin with the prefix. Renaming a table row can therefore change
// this result.
bool UIDeviceHardware::isIphone4(std::string_view identifier) {
  return startsWith(platformString(identifier), "iPhone 4");
}

// Depends on the table's name as well: "iPod4,1" becomes "iPod Touch 4G", which has the prefix.
bool UIDeviceHardware::isIpod4(std::string_view identifier) {
  return startsWith(platformString(identifier), "iPod Touch 4");
}

bool UIDeviceHardware::isIpod3(std::string_view identifier) {
  return startsWith(platformString(identifier), "iPod Touch 3");
}

// Tests the identifier itself, so the table's wording has no influence here.
bool UIDeviceHardware::isIphone3GS(std::string_view identifier) { return startsWith(identifier, "iPhone2,1"); }

bool UIDeviceHardware::isIphone6x(std::string_view identifier) {
  return startsWith(identifier, "iPhone7,2") || startsWith(identifier, "iPhone8,1");
}

// The numbering does not follow size: 7,1 is the Plus but 8,1 is not, hence the crossed pairs here
// and in isIphone6x.
bool UIDeviceHardware::isIphone6xPlus(std::string_view identifier) {
  return startsWith(identifier, "iPhone7,1") || startsWith(identifier, "iPhone8,2");
}

bool UIDeviceHardware::isSmallScreen(std::string_view identifier) {
  return isIphone4(identifier) || isIpod4(identifier) || isIphone3GS(identifier) || isIpod3(identifier);
}

// Pixels per inch divided by pixels per point gives points per inch. A Plus at scale 2.5 gives 401
// / 2.5 = 160.4, and an iPhone 6 at scale 2 gives 326 / 2 = 163. Other models get 163 whatever
// their scale.
float UIDeviceHardware::getDeviceDPI(std::string_view identifier, double nativeScale) {
  // A screen that reports no sensible scale keeps the standard density rather than infinity.
  const bool scaleUsable = std::isfinite(nativeScale) && nativeScale > 0;
  if (isIphone6xPlus(identifier) && scaleUsable) return static_cast<float>(401.0 / nativeScale);
  if (isIphone6x(identifier) && scaleUsable) return static_cast<float>(326.0 / nativeScale);
  return 163.0f;
}

// Replaces the source for all callers, since it is shared by the whole process.
void UIDeviceHardware::setPlatformSource(std::function<std::string()> identifier) {
  platformSource() = std::move(identifier);
}

void UIDeviceHardware::setNativeScaleSource(std::function<double()> nativeScale) {
  nativeScaleSource() = std::move(nativeScale);
}
