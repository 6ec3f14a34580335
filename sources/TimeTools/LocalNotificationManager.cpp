// LocalNotificationManager over the device layer's notification scheduler.
#include "TimeTools/LocalNotificationManager.h"

#include <climits>
#include <ctime>
#include <vector>

#include "Platform/Devices/Devices.h"
#include "Platform/Devices/LocalNotification.h"
#include "Platform/Devices/NotificationScheduler.h"

namespace {
// Passes local notifications to the current device's scheduler and keeps the badge number in
// mBadgeCount. Scheduling raises the count and stamps it on the notification; receiving one lowers
// it and writes it to the icon. Without a scheduler the requests are dropped, yet the count still
// moves. Notifications are found again by the "notificationID" in their userInfo, and cancelled by
// the scheduler's own identifier.
std::string defaultTimeZone() {
  // Fills tzname, whose entry 0 is the zone's standard-time abbreviation, such as "CET".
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
  // Raised before it is copied below, so the first notification carries 1. It stops at INT_MAX,
  // because overflowing a signed integer is undefined.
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

namespace {
bool carriesID(const dev::LocalNotification& n, std::int64_t notificationID) {
  if (!n.userInfo.isDictionary() || !n.userInfo.contains("notificationID")) return false;
  const core::Value& id = n.userInfo["notificationID"];
  // The type is tested before the value is read, so a "notificationID" stored as text does not
  // match a number.
  return id.isNumber() && id.integerValue() == notificationID;
}
}  // namespace

void LocalNotificationManager::removeNotificationsWithID(std::int64_t notificationID) {
  auto& scheduler = dev::Devices::current().notifications;
  if (!scheduler) return;
  // Identifiers are gathered first and cancelled afterwards, since cancelling inside the loop
  // could change the list being walked.
  std::vector<std::uint64_t> doomed;
  for (const auto& n : scheduler->pending()) {
    if (carriesID(n, notificationID)) doomed.push_back(n.identifier);
  }
  for (std::uint64_t identifier : doomed) scheduler->cancel(identifier);
}

std::size_t LocalNotificationManager::pendingCountWithID(std::int64_t notificationID) const {
  auto& scheduler = dev::Devices::current().notifications;
  if (!scheduler) return 0;
  std::size_t count = 0;
  for (const auto& n : scheduler->pending()) count += carriesID(n, notificationID) ? 1 : 0;
  return count;
}

void LocalNotificationManager::handleReceivedNotification() { decreaseBadgeCountBy(1); }

void LocalNotificationManager::clearBadgeCount() {
  mBadgeCount = 0;
  setIconBadge(0);
}

void LocalNotificationManager::decreaseBadgeCountBy(std::int32_t n) {
  // Widened so that the subtraction cannot overflow: 0 minus INT_MIN is 2147483648, which is then
  // cut to INT_MAX. At the other end, 2 minus 5 gives 0.
  long long next = static_cast<long long>(mBadgeCount) - n;
  mBadgeCount = next < 0 ? 0 : (next > INT_MAX ? INT_MAX : static_cast<std::int32_t>(next));
  setIconBadge(mBadgeCount);
}

void LocalNotificationManager::setIconBadge(std::int32_t badge) {
  if (auto& scheduler = dev::Devices::current().notifications) scheduler->setApplicationIconBadgeNumber(badge);
}
