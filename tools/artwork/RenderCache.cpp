// One line per picture: its bundle path, a space, signature. Written whole through a temporary file.
#include "RenderCache.h"

#include "ArtManifest.h"

#include <fstream>
#include <system_error>

namespace artwork {

// Keeps signatures by bundle path and carries them between runs as a text file. Loading fills the
// map line by line, skipping lines that don't split into an accepted path and a signature, and a
// repeated path keeps its last one. Lookups and changes touch only the map until it is saved.
RenderCache RenderCache::load(const std::filesystem::path& file) {
  RenderCache cache;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    auto space = line.find(' ');
    if (space == std::string::npos) continue;
    std::string name = line.substr(0, space), signature = line.substr(space + 1);
    if (!ArtManifest::isSafeBundlePath(name) || signature.empty()) continue;
    cache.mEntries[name] = signature;
  }
  return cache;
}

bool RenderCache::save(const std::filesystem::path& file) const {
  std::filesystem::path temp = file;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::trunc);
    for (const auto& [name, signature] : mEntries) out << name << ' ' << signature << '\n';
    if (!out) return false;
  }
  std::error_code ec;
  // The block above has closed the stream, so the finished text replaces the old file in one step;
  // failure comes back through ec instead of an exception.
  std::filesystem::rename(temp, file, ec);
  return !ec;
}

bool RenderCache::matches(const std::string& output, const std::string& signature) const {
  auto it = mEntries.find(output);
  return it != mEntries.end() && it->second == signature;
}

}  // namespace artwork
