// Verifies a built bundle against the manifest: every density present, nine-patch rings readable.
#pragma once

#include "ArtManifest.h"

#include <filesystem>
#include <ostream>
#include <vector>

namespace artwork {

class BundleChecker {
 public:
  BundleChecker(const ArtManifest& manifest, std::filesystem::path bundleDir)
      : mManifest(manifest), mBundleDir(std::move(bundleDir)) {}

  // Number of faults found, each reported on err.
  int checkPictures(std::ostream& err) const;
  // The dimension tables: dictionaries of numbers under upper-case keys, all with the same keys
  // (a key missing from one class's table would silently read 0 there).
  static int checkDimensionTables(const std::vector<std::filesystem::path>& tables, std::ostream& err);

 private:
  const ArtManifest& mManifest;
  std::filesystem::path mBundleDir;
};

}  // namespace artwork
