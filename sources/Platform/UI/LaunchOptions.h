// Why and how the application was started.
#pragma once

#include <optional>

#include "Platform/UI/LocalNotification.h"

namespace ui {

struct LaunchOptions {
  // Set when the user started the application from a local notification.
  std::optional<LocalNotification> localNotification;
};

}  // namespace ui
