// Command line of the artwork tool: render the bundle's pictures, or check a built bundle.
#include "ArtBuilder.h"
#include "ArtManifest.h"
#include "ArtSelfTest.h"
#include "BundleChecker.h"

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

// Parses the command line into one Arguments value, then either renders pictures through
// ArtBuilder or runs the checks, depending on --check. A check adds up the faults from a
// self-test, the bundle's pictures and any dimension tables, so one failing stage doesn't stop the
// next. The exit status is 0 for success, 1 for faults or an exception, and 2 for bad usage.
const char* kUsage =
    "usage: artwork --manifest FILE --out DIR [--art DIR] [--cache FILE] [--jobs N]\n"
    "       artwork --check --manifest FILE --bundle DIR [--dimens FILE]...\n";

struct Arguments {
  bool check = false;
  artwork::BuildOptions build;
  std::filesystem::path bundle;
  std::vector<std::filesystem::path> dimens;
};

bool parseArguments(int argc, char** argv, Arguments& a) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Moves i onto the flag's value so the loop doesn't read it again as a flag. A flag that ends
    // the line has no value and fails the parse.
    auto value = [&](std::filesystem::path& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    if (arg == "--check") {
      a.check = true;
    } else if (arg == "--manifest") {
      if (!value(a.build.manifest)) return false;
    } else if (arg == "--out") {
      if (!value(a.build.outDir)) return false;
    } else if (arg == "--art") {
      if (!value(a.build.artDir)) return false;
    } else if (arg == "--cache") {
      if (!value(a.build.cacheFile)) return false;
    } else if (arg == "--bundle") {
      if (!value(a.bundle)) return false;
    } else if (arg == "--dimens") {
      std::filesystem::path p;
      if (!value(p)) return false;
      a.dimens.push_back(p);
    } else if (arg == "--jobs") {
      if (i + 1 >= argc) return false;
      a.build.jobs = std::atoi(argv[++i]);
    } else {
      return false;
    }
  }
  if (a.build.manifest.empty()) return false;
  // Each mode needs its own directory: --bundle when checking, --out when building.
  return a.check ? !a.bundle.empty() : !a.build.outDir.empty();
}

int check(const Arguments& a) {
  int faults = 0;
  std::error_code ec;
  // The process id keeps simultaneous checks out of each other's scratch directory.
  auto scratch = std::filesystem::temp_directory_path(ec) / ("artwork-check-" + std::to_string(::getpid()));
  std::filesystem::remove_all(scratch, ec);
  faults += artwork::ArtSelfTest::run(scratch, std::cerr);
  std::filesystem::remove_all(scratch, ec);

  std::string error;
  auto manifest = artwork::ArtManifest::load(a.build.manifest, error);
  if (!manifest) {
    std::cerr << "check: " << error << '\n';
    // A manifest that fails to load counts as one fault, and the dimension tables are still
    // checked.
    ++faults;
  } else {
    faults += artwork::BundleChecker(*manifest, a.bundle).checkPictures(std::cerr);
  }
  if (!a.dimens.empty()) faults += artwork::BundleChecker::checkDimensionTables(a.dimens, std::cerr);
  std::cout << "artwork check: " << faults << (faults == 1 ? " fault" : " faults") << '\n';
  // The count isn't returned directly because an exit status keeps only its low eight bits: 256
  // faults would read as 0.
  return faults ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    Arguments a;
    if (!parseArguments(argc, argv, a)) {
      std::cerr << kUsage;
      return 2;
    }
    if (a.check) return check(a);
    return artwork::ArtBuilder(a.build).run(std::cout, std::cerr).ok() ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << "artwork: " << e.what() << '\n';
    return 1;
  }
}
