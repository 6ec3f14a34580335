// The tool's own checks on small made-up manifests: marker round trips, damaged input, rebuilds.
#pragma once

#include <filesystem>
#include <ostream>

namespace artwork {

class ArtSelfTest {
 public:
  // scratch: an empty folder the test may fill. Returns the number of failed checks.
  static int run(const std::filesystem::path& scratch, std::ostream& err);
};

}  // namespace artwork
