// posix_spawnp with an argument vector we build ourselves.
#include "Platform/Devices/ProcessLauncher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <system_error>
#include <thread>

// Starts helper programs and collects their exit status. spawn() builds the argument vector and
// passes it on with this process's environment; its caller then has to reap the child with
// waitForExit(). spawnDetached() leaves that wait to a detached thread.
extern char** environ;

namespace dev {

std::optional<pid_t> ProcessLauncher::spawn(const std::string& program,
                                            const std::vector<std::string>& args) {
  // A C string ends at its first NUL, so the program would otherwise receive a shortened name or
  // argument.
  if (program.empty() || program.find('\0') != std::string::npos) return std::nullopt;
  for (const auto& a : args) {
    if (a.find('\0') != std::string::npos) return std::nullopt;
  }
  // The pointers borrow from program and args, which outlive the call; the closing nullptr marks
  // the end.
  std::vector<char*> argv;
  argv.reserve(args.size() + 2);
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  pid_t child = 0;
  if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
    return std::nullopt;
  return child;
}

int ProcessLauncher::waitForExit(pid_t child) {
  int status = 0;
  pid_t r;
  // A signal can interrupt waitpid, and only then is the wait repeated.
  do {
    r = waitpid(child, &status, 0);
  } while (r < 0 && errno == EINTR);
  if (r != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

bool ProcessLauncher::spawnDetached(const std::string& program,
                                    const std::vector<std::string>& args) {
  auto child = spawn(program, args);
  if (!child) return false;
  try {
    std::thread([pid = *child] { waitForExit(pid); }).detach();
  } catch (const std::system_error&) {
    // No thread to spare: the child is left for the system to reap when we exit.
  }
  return true;
}

}  // namespace dev
