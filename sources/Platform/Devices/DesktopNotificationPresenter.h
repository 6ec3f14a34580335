// Shows due notifications with notify-send (run directly), or on stderr without it.
#pragma once

#include <string>

#include "Platform/Devices/NotificationPresenter.h"

namespace dev {

class DesktopNotificationPresenter final : public NotificationPresenter {
 public:
  explicit DesktopNotificationPresenter(std::string appName = "Orvanta",
                                        std::string program = "notify-send");

  // A notification without alert text shows nothing (it only sets the badge).
  void present(const LocalNotification& notification) override;

 private:
  std::string mAppName;
  std::string mProgram;
};

}  // namespace dev
