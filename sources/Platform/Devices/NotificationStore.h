// Keeps the pending local notifications between runs, in the configuration folder.
#pragma once

#include <filesystem>
#include <vector>

#include "Platform/Devices/LocalNotification.h"

namespace dev {

class NotificationStore {
 public:
  static constexpr const char* kFileName = "local_notifications.plist";

  // An empty folder keeps nothing.
  explicit NotificationStore(std::filesystem::path folder = {});

  bool isPersistent() const { return !mFile.empty(); }
  const std::filesystem::path& file() const { return mFile; }

  // Entries that are not notifications are dropped; a damaged file is kept aside and reads empty.
  std::vector<LocalNotification> load() const;
  void save(const std::vector<LocalNotification>& pending) const;

 private:
  std::filesystem::path mFile;
};

}  // namespace dev
