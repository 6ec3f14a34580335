// The pending-notification file, an XML property list written atomically.
#include "Platform/Devices/NotificationStore.h"

#include "Platform/Core/AtomicFile.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/PropertyList.h"

namespace dev {

// Loads and saves the whole pending list as one file in the given folder. With an empty folder
// mFile stays empty, so load returns nothing and save does nothing.
NotificationStore::NotificationStore(std::filesystem::path folder) {
  if (!folder.empty()) mFile = folder / kFileName;
}

std::vector<LocalNotification> NotificationStore::load() const {
  std::vector<LocalNotification> out;
  std::error_code ec;
  if (mFile.empty() || !std::filesystem::exists(mFile, ec)) return out;
  auto root = core::PropertyList::parseFile(mFile.string());
  if (!root) {
    // A file that cannot be parsed is handed to keepAside before the list starts empty, since the
    // next save writes to the same path.
    core::AtomicFile::keepAside(mFile.string());
    return out;
  }
  // Entries that do not convert are skipped, and so are absent from the next save.
  for (const auto& item : root->array()) {
    if (auto n = LocalNotification::fromValue(item)) out.push_back(std::move(*n));
  }
  return out;
}

void NotificationStore::save(const std::vector<LocalNotification>& pending) const {
  if (mFile.empty()) return;
  core::Value list = core::Value::emptyArray();
  for (const auto& n : pending) list.append(n.toValue());
  core::Paths::makeFolders(mFile.parent_path().string());
  core::PropertyList::writeFile(mFile.string(), list);
}

}  // namespace dev
