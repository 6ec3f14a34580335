// Finding and loading the window module.
#include "Platform/Host/WindowModule.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>

#include "Platform/Core/Paths.h"

namespace host {

// Finds the window module on disk and hands the run over to it. runWindow tries the candidate
// paths in order, and the first module that both loads and exports the entry function decides the
// exit status. Failures along the way are gathered and printed only when no candidate worked.
std::vector<std::string> windowModuleCandidates() {
  const std::filesystem::path exe(core::Paths::executableFolder());
  return {(exe / kWindowModuleFile).string(),
          (exe.parent_path() / "lib" / "orvanta" / kWindowModuleFile).lexically_normal().string()};
}

int runWindow(const SessionOptions& session, const HostOptions& options, DelegateFactory makeDelegate) {
  std::string errors;
  for (const std::string& path : windowModuleCandidates()) {
    std::error_code ec;
    // The error_code overload does not throw; a path that cannot be examined counts as absent.
    if (!std::filesystem::is_regular_file(path, ec)) continue;
    // Kept loaded to the end: nothing of it may be unmapped while SDL's handlers are installed.
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      // dlerror clears its message when read, so it is called once and kept.
      const char* why = ::dlerror();
      errors += why ? why : path;
      continue;
    }
    auto entry = reinterpret_cast<WindowEntry>(::dlsym(module, kWindowEntryName));
    if (!entry) {
      errors += path + " has no " + kWindowEntryName;
      continue;
    }
    return entry(session, options, std::move(makeDelegate));
  }
  // No errors here means that neither path was a regular file.
  if (errors.empty()) {
    const auto looked = windowModuleCandidates();
    std::fprintf(stderr, "orvanta: the window module is missing (looked for %s and %s); try --headless\n",
                 looked[0].c_str(), looked[1].c_str());
  } else {
    std::fprintf(stderr, "orvanta: the window module does not load (%s); try --headless\n", errors.c_str());
  }
  return 1;
}

}  // namespace host
