// A local notification as the application sees it.
#pragma once

#include <string>

#include "Platform/Core/Value.h"

namespace ui {

// A local notification as the application sees it (the device layer schedules and fires them;
// the host hands them over).
struct LocalNotification {
  std::string identifier;
  std::string alertBody;
  std::string alertAction;
  std::string soundName;
  double fireDate = 0;  // wall-clock seconds since 1970
  int applicationIconBadgeNumber = 0;
  core::Dictionary userInfo;
};

}  // namespace ui
