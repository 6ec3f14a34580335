// Desktop notifications through notify-send.
#include "Platform/Devices/DesktopNotificationPresenter.h"

#include <cstdio>

#include "Platform/Devices/ProcessLauncher.h"

namespace dev {

DesktopNotificationPresenter::DesktopNotificationPresenter(std::string appName, std::string program)
    : mAppName(std::move(appName)), mProgram(std::move(program)) {}

void DesktopNotificationPresenter::present(const LocalNotification& n) {
  if (n.alertBody.empty()) return;
  // "--" ends the options, so a message that starts with '-' stays the message.
  if (ProcessLauncher::spawnDetached(mProgram,
                                     {"--app-name=" + mAppName, "--", mAppName, n.alertBody}))
    return;
  std::fprintf(stderr, "%s: %s\n", mAppName.c_str(), n.alertBody.c_str());
}

}  // namespace dev
