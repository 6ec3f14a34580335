// A local notification: its alert, fire date, badge number and the application's information.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Core/Value.h"

namespace dev {

struct LocalNotification {
  // The sound name that stands for the desktop's own notification sound.
  static constexpr const char* kDefaultSoundName = "default";

  std::uint64_t identifier = 0;  // given by the scheduler
  double fireDate = 0;           // wall-clock seconds since 1970
  std::string timeZone;
  std::string alertBody;
  std::string alertAction;
  std::string soundName;  // empty: silent
  std::string alertLaunchImage;
  int applicationIconBadgeNumber = 0;  // 0 leaves the badge as it is
  core::Value userInfo;                // a dictionary, or null

  // The form kept in the pending list's file.
  core::Value toValue() const;
  // nullopt unless a dictionary with a finite fire date; other fields read forgivingly.
  static std::optional<LocalNotification> fromValue(const core::Value& value);

  bool operator==(const LocalNotification&) const = default;
};

}  // namespace dev
