// Replaces a file's contents all at once: readers see the old file or the new one, never a mix.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "Platform/Core/Value.h"

namespace core {

class AtomicFile {
 public:
  // Full: the data (and the rename) reach the disk before write() returns, so a power cut cannot
  // leave an empty file behind. None: cheaper; the rename still protects against crashes of the
  // program itself.
  enum class Sync { None, Full };
  enum class Step { Create, Write, Sync, Close, Rename };

  // Writes to a new temporary file in the same folder, flushes it, then renames it over `path`.
  // On failure at any step the old file is untouched and the temporary file is removed, and
  // WriteFailures hears of it (one line on standard error per file until it saves again).
  static bool write(const std::string& path, std::string_view bytes, Sync sync = Sync::Full,
                    std::string* error = nullptr);
  static bool write(const std::string& path, const Data& bytes, Sync sync = Sync::Full,
                    std::string* error = nullptr);

  // Renames a file that could not be read to NAME.bad (replacing an older one), so the next write
  // does not destroy what may still be recovered by hand.
  static bool keepAside(const std::string& path, std::string* error = nullptr);
  static std::string asidePath(const std::string& path) { return path + ".bad"; }

  // For tests: called before each step; a non-zero errno value makes that step fail with it
  // (a failing Write step writes half of the bytes first, like a full disk). Not thread-safe.
  using StepHook = std::function<int(Step)>;
  static void setStepHookForTesting(StepHook hook);
};

}  // namespace core
