// Reading and writing one settings dictionary file, keeping a damaged file aside.
#include "App/SettingsFile.h"

#include <filesystem>
#include <system_error>

#include "Platform/Core/PropertyList.h"

// Loads and saves a dictionary, renaming an unreadable file and skipping needless writes. The link
// itself is examined, not its target, so a dangling link counts as present.
std::optional<core::Value> SettingsFile::read(const std::string& path) {
  std::error_code ec;
  const auto status = std::filesystem::symlink_status(path, ec);
  if (ec || !std::filesystem::exists(status)) return std::nullopt;
  std::optional<core::Value> dictionary = core::PropertyList::parseDictionaryFile(path);
  if (!dictionary) core::AtomicFile::keepAside(path);
  return dictionary;
}

bool SettingsFile::write(const std::string& path, const core::Value& dictionary, core::AtomicFile::Sync sync,
                         WrittenCopy* lastWritten) {
  std::string xml = core::PropertyList::toXml(dictionary);
  if (xml.empty()) return false;
  // Equal bytes last written with None are written again for Full; after Full, either mode may
  // skip.
  const bool sameAsLast = lastWritten && xml == lastWritten->bytes &&
                          (sync == core::AtomicFile::Sync::None || lastWritten->sync == core::AtomicFile::Sync::Full);
  if (sameAsLast) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) return true;
  }
  if (!core::AtomicFile::write(path, xml, sync)) return false;
  // Recorded only after success, so a failed write is never mistaken for the last one.
  if (lastWritten) *lastWritten = {std::move(xml), sync};
  return true;
}
