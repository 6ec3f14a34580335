// Shows a local notification that has come due.
#pragma once

#include "Platform/Devices/LocalNotification.h"

namespace dev {

class NotificationPresenter {
 public:
  virtual ~NotificationPresenter() = default;
  virtual void present(const LocalNotification& notification) = 0;
};

}  // namespace dev
