// Reading and writing the setlist file.
#include "TimeTools/SetlistFile.h"

#include <filesystem>

#include "Platform/Core/AtomicFile.h"
#include "Platform/Core/PropertyList.h"
#include "Platform/Core/ReadFile.h"

namespace {
// Far beyond any list a person keeps; a larger file is treated as damaged, not loaded.
constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;
}  // namespace

std::optional<core::Value> SetlistFile::parse(std::string_view bytes) {
  auto v = core::PropertyList::parse(bytes);
  if (!v || !v->isArray()) return std::nullopt;
  return v;
}

SetlistFile::ReadResult SetlistFile::read(const std::string& path, core::Value& list) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec) && !ec) return ReadResult::Missing;
  auto bytes = core::readFileContents(path, kMaxFileBytes);
  std::optional<core::Value> parsed;
  if (bytes) parsed = parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  if (!parsed) {
    core::AtomicFile::keepAside(path);
    return ReadResult::Damaged;
  }
  list = std::move(*parsed);
  return ReadResult::Read;
}

bool SetlistFile::write(const std::string& path, const core::Value& list) {
  return core::PropertyList::writeFile(path, list);
}
