// What the time tools' session files share: reading an archive's root with a damaged file kept
// aside, and instants stored as dates or none.
#include "TimeTools/SessionFile.h"

#include <cmath>
#include <filesystem>

#include "Platform/Core/AtomicFile.h"
#include "Platform/Core/KeyedUnarchiver.h"

std::optional<core::Value> SessionFile::readRoot(const std::string& path, std::string* error) {
  std::string why;
  auto root = core::KeyedUnarchiver::unarchiveFile(path, &why);
  if (root) return root;
  // No file at all is a first use; anything else that cannot be read is kept for inspection.
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec)) || ec) return std::nullopt;
  refuse(path, why, error);
  return std::nullopt;
}

void SessionFile::refuse(const std::string& path, const std::string& why, std::string* error) {
  core::AtomicFile::keepAside(path);
  if (error) *error = why;
}

core::Value SessionFile::dateOrNull(const std::optional<double>& t) {
  return t ? core::Value(core::Date::fromUnix(*t)) : core::Value();
}

bool SessionFile::readDate(const core::Value& v, std::optional<double>& out, std::string* error) {
  if (v.isNull()) return true;
  if (!v.isDate()) return fail(error, "an instant that is not a date");
  const double t = v.dateValue().unix();
  if (!std::isfinite(t)) return fail(error, "an instant that is not a finite number");
  out = t;
  return true;
}

bool SessionFile::fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}
