// Which phone this is: model identifier, model name, the device-class tests and points per inch.
#pragma once

#include <functional>
#include <string>
#include <string_view>

class UIDeviceHardware {
 public:
  // The model identifier ("iPhone7,2"). Asked anew on every call.
  static std::string platform();
  static std::string platformString();
  static bool isIphone4();
  static bool isIpod4();
  static bool isIpod3();
  static bool isIphone3GS();
  static bool isIphone6x();
  static bool isIphone6xPlus();
  // The 3.5-inch screens.
  static bool isSmallScreen();
  // Points per inch of the main screen.
  static float getDeviceDPI();

  // The same answers for a given identifier (and the screen's pixels per point).
  static std::string platformString(std::string_view identifier);
  static bool isIphone4(std::string_view identifier);
  static bool isIpod4(std::string_view identifier);
  static bool isIpod3(std::string_view identifier);
  static bool isIphone3GS(std::string_view identifier);
  static bool isIphone6x(std::string_view identifier);
  static bool isIphone6xPlus(std::string_view identifier);
  static bool isSmallScreen(std::string_view identifier);
  static float getDeviceDPI(std::string_view identifier, double nativeScale);

  // Where the answers come from. The kernel's machine name and a scale of 1 unless the host
  // says which phone it simulates; an empty function restores the default.
  static void setPlatformSource(std::function<std::string()> identifier);
  static void setNativeScaleSource(std::function<double()> nativeScale);
};
