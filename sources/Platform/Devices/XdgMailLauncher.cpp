// posix_spawnp through ProcessLauncher; a waiting thread posts the exit status to the main loop.
#include "Platform/Devices/XdgMailLauncher.h"

#include <system_error>
#include <thread>

#include "Platform/Core/RunLoop.h"
#include "Platform/Devices/ProcessLauncher.h"

namespace dev {

void XdgMailLauncher::handOver(const MailHandOver& mail, std::function<void(int exitStatus)> done) {
  core::RunLoop* loop = core::RunLoop::main();
  auto answer = [loop, done](int status) {
    if (!done) return;
    if (loop) loop->postFromAnyThread([done, status] { done(status); });
  };
  const auto child = ProcessLauncher::spawn(mProgram, arguments(mail));
  if (!child) {
    answer(-1);
    return;
  }
  try {
    std::thread([pid = *child, answer] { answer(ProcessLauncher::waitForExit(pid)); }).detach();
  } catch (const std::system_error&) {
    // No thread to spare: the client runs on, and we cannot learn how it ended.
    answer(0);
  }
}

}  // namespace dev
