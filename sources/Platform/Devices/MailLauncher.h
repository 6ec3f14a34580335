// Hands a saved mail to the desktop's mail client; the answer comes later, on the main loop.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace dev {

struct MailHandOver {
  std::vector<std::string> to;
  std::string subject;
  std::string body;
  std::vector<std::string> attachmentPaths;
};

class MailLauncher {
 public:
  virtual ~MailLauncher() = default;
  // `done` runs on the main loop with the client's exit status (0 = it took the mail; -1 when it
  // could not start or did not exit normally).
  virtual void handOver(const MailHandOver& mail, std::function<void(int exitStatus)> done) = 0;

  // The argument list the mail client is started with (no shell ever sees it).
  static std::vector<std::string> arguments(const MailHandOver& mail);
};

}  // namespace dev
