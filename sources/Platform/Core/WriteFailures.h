// Says on standard error when saving a file fails, once per file until saving it works again.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace core {

// Every replacement of a file reports here. A failure prints one line ("orvanta: could not save
// PATH: REASON"); further failures of the same file stay quiet until a write of it succeeds, so a
// save that runs on every frame or sample cannot flood the terminal. Thread-safe.
class WriteFailures {
 public:
  static void failed(const std::string& path, int err);
  static void succeeded(const std::string& path);
  // Failed writes since the program started (every one, reported or not): a host compares the
  // count before and after a run.
  static std::uint64_t count();

  // For tests: where the lines go instead of standard error (nullptr: standard error again).
  using Sink = std::function<void(const std::string& line)>;
  static void setSinkForTesting(Sink sink);
};

}  // namespace core
