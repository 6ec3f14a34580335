// Sound path resolution shared by every audio backend.
#include "Platform/Devices/AudioOutput.h"

namespace dev {

// Turns a sound path into a file path by text alone, without looking at the disk: absolute paths
// pass unchanged and relative ones are joined to the bundle folder.
std::optional<std::filesystem::path> AudioOutput::resolve(const std::filesystem::path& bundleDir,
                                                          const std::string& path) {
  if (path.empty() || path.find('\0') != std::string::npos) return std::nullopt;
  std::filesystem::path p(path);
  if (p.is_absolute()) return p;
  for (const auto& part : p) {
    // Whole parts are compared, so "a..b.wav" is accepted while "x/../y.wav" is refused.
    if (part == "..") return std::nullopt;
  }
  return bundleDir / p;
}

}  // namespace dev
