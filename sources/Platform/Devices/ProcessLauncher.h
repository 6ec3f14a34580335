// Starts desktop helper programs directly (found on PATH), with no shell in between.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace dev {

class ProcessLauncher {
 public:
  // The child's id, or nullopt when the program cannot be started or an argument holds a NUL.
  static std::optional<pid_t> spawn(const std::string& program,
                                    const std::vector<std::string>& args);
  // Waits for the child; its exit status, or -1 when it did not exit normally.
  static int waitForExit(pid_t child);
  // Starts the program and reaps it in the background when it ends; false when it cannot start.
  static bool spawnDetached(const std::string& program, const std::vector<std::string>& args);
};

}  // namespace dev
