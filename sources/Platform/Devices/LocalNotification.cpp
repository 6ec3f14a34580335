// Local notifications to and from property-list values.
#include "Platform/Devices/LocalNotification.h"

#include <cmath>

namespace dev {

// Turns a notification into a dictionary and back. Both directions spell out the same keys, so a
// key changed in one must change in the other, or the field is lost on reading. A userInfo that
// isn't a dictionary is left out when writing and ignored when reading, so it comes back as the
// default value.
core::Value LocalNotification::toValue() const {
  core::Value v = core::Value::emptyDictionary();
  v.set("identifier", static_cast<long long>(identifier));
  v.set("fireDate", fireDate);
  v.set("timeZone", timeZone);
  v.set("alertBody", alertBody);
  v.set("alertAction", alertAction);
  v.set("soundName", soundName);
  v.set("alertLaunchImage", alertLaunchImage);
  v.set("applicationIconBadgeNumber", applicationIconBadgeNumber);
  if (userInfo.isDictionary()) v.set("userInfo", userInfo);
  return v;
}

std::optional<LocalNotification> LocalNotification::fromValue(const core::Value& v) {
  if (!v.isDictionary() || !v["fireDate"].isNumber()) return std::nullopt;
  LocalNotification n;
  n.fireDate = v["fireDate"].doubleValue();
  if (!std::isfinite(n.fireDate)) return std::nullopt;
  const auto id = v["identifier"].integerValue();
  // The sign is checked before the cast, since -1 would otherwise become the largest unsigned
  // identifier; zero and negatives read as 0.
  n.identifier = id > 0 ? static_cast<std::uint64_t>(id) : 0;
  n.timeZone = v["timeZone"].stringValue();
  n.alertBody = v["alertBody"].stringValue();
  n.alertAction = v["alertAction"].stringValue();
  n.soundName = v["soundName"].stringValue();
  n.alertLaunchImage = v["alertLaunchImage"].stringValue();
  n.applicationIconBadgeNumber = v["applicationIconBadgeNumber"].intValue();
  if (v["userInfo"].isDictionary()) n.userInfo = v["userInfo"];
  return n;
}

}  // namespace dev
