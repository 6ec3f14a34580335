// The timers' one way to the platform's local notifications, and the count on the icon's badge.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Core/Value.h"

class LocalNotificationManager {
 public:
  // Made on first use with a count of 0; lives until the process ends.
  static LocalNotificationManager& sharedInstance();

  // Raises the count and schedules a notification carrying it. `fireDate` is wall-clock seconds
  // since 1970; no sound name means the platform's default sound.
  void scheduleNotificationOn(double fireDate, const std::string& text, const std::string& action,
                              const std::optional<std::string>& sound,
                              const std::optional<std::string>& launchImage, const core::Value& info);
  // Cancels every pending notification; the count stays.
  void removeAllNotifications();
  // Cancels the pending notifications whose information carries this "notificationID" (a timer's
  // index), so a timer never has more than the one its last save scheduled.
  void removeNotificationsWithID(std::int64_t notificationID);
  // How many are pending with that "notificationID".
  std::size_t pendingCountWithID(std::int64_t notificationID) const;
  void handleReceivedNotification();
  void clearBadgeCount();
  void decreaseBadgeCountBy(std::int32_t n);

  std::int32_t badgeCount() const { return mBadgeCount; }
  void setBadgeCount(std::int32_t count) { mBadgeCount = count; }

 private:
  LocalNotificationManager() = default;
  void setIconBadge(std::int32_t badge);
  std::int32_t mBadgeCount = 0;
};
