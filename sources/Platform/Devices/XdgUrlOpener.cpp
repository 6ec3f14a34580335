// xdg-open without a shell.
#include "Platform/Devices/XdgUrlOpener.h"

#include "Platform/Devices/ProcessLauncher.h"

namespace dev {

XdgUrlOpener::XdgUrlOpener(Completion completion, std::string program)
    : mCompletion(completion), mProgram(std::move(program)) {}

// isAcceptable filters the address before a process starts.
bool XdgUrlOpener::openURL(const std::string& url) {
  if (!isAcceptable(url)) return false;
  if (mCompletion == Completion::Detach) return ProcessLauncher::spawnDetached(mProgram, {url});
  // Blocks the calling thread until the program exits; a failed spawn leaves child empty, so the
  // answer is false without any wait.
  auto child = ProcessLauncher::spawn(mProgram, {url});
  return child && ProcessLauncher::waitForExit(*child) == 0;
}

}  // namespace dev
