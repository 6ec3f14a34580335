// Brings the bundle's pictures up to date with the manifest: draws what changed, in parallel.
#pragma once

#include <filesystem>
#include <ostream>

namespace artwork {

struct BuildOptions {
  std::filesystem::path manifest;
  std::filesystem::path artDir;     // where sources are found; the manifest's folder when empty
  std::filesystem::path outDir;
  std::filesystem::path cacheFile;  // signatures of the last run; none means draw everything
  int jobs = 0;                     // 0: one per core, at most 8
};

struct BuildResult {
  int drawn = 0;
  int upToDate = 0;
  int failed = 0;
  int removed = 0;
  bool manifestRead = false;
  bool ok() const { return manifestRead && failed == 0; }
};

class ArtBuilder {
 public:
  explicit ArtBuilder(BuildOptions options) : mOptions(std::move(options)) {}
  // Failures are reported on err; a picture that failed is drawn again at the next run.
  BuildResult run(std::ostream& out, std::ostream& err);

 private:
  BuildOptions mOptions;
};

}  // namespace artwork
