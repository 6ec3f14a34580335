// LocalNotificationManager over the device layer's notification scheduler.
#include "TimeTools/LocalNotificationManager.h"

#include <climits>
#include <ctime>

#include "Platform/Devices/Devices.h"
#include "Platform/Devices/LocalNotification.h"
#include "Platform/Devices/NotificationScheduler.h"

namespace {
std::string defaultTimeZone() {
  tzset();
  return tzname[0] ? tzname[0] : "UTC";
}
}  // namespace

LocalNotificationManager& LocalNotificationManager::sharedInstance() {
  static LocalNotificationManager instance;  // thread-safe initialisation
  return instance;
}

void LocalNotificationManager::scheduleNotificationOn(double fireDate, const std::string& text,
                                                      const std::string& action,
                                                      const std::optional<std::string>& sound,
                                                      const std::optional<std::string>& launchImage,
                                                      const core::Value& info) {
  if (mBadgeCount < INT_MAX) ++mBadgeCount;
  dev::LocalNotification n;
  n.fireDate = fireDate;
  n.timeZone = defaultTimeZone();
  n.alertBody = text;
  n.alertAction = action;
  n.soundName = sound.value_or(dev::LocalNotification::kDefaultSoundName);
  n.alertLaunchImage = launchImage.value_or("");
  n.applicationIconBadgeNumber = mBadgeCount;
  n.userInfo = info;
  if (auto& scheduler = dev::Devices::current().notifications) scheduler->schedule(std::move(n));
}

void LocalNotificationManager::removeAllNotifications() {
  if (auto& scheduler = dev::Devices::current().notifications) scheduler->cancelAll();
}

void LocalNotificationManager::handleReceivedNotification() { decreaseBadgeCountBy(1); }

void LocalNotificationManager::clearBadgeCount() {
  mBadgeCount = 0;
  setIconBadge(0);
}

void LocalNotificationManager::decreaseBadgeCountBy(std::int32_t n) {
  long long next = static_cast<long long>(mBadgeCount) - n;
  mBadgeCount = next < 0 ? 0 : (next > INT_MAX ? INT_MAX : static_cast<std::int32_t>(next));
  setIconBadge(mBadgeCount);
}

void LocalNotificationManager::setIconBadge(std::int32_t badge) {
  if (auto& scheduler = dev::Devices::current().notifications) scheduler->setApplicationIconBadgeNumber(badge);
}
