// Hands mail to the desktop's client with xdg-email, started directly and reaped off the main thread.
#pragma once

#include <string>

#include "Platform/Devices/MailLauncher.h"

namespace dev {

class XdgMailLauncher final : public MailLauncher {
 public:
  explicit XdgMailLauncher(std::string program = "xdg-email") : mProgram(std::move(program)) {}
  void handOver(const MailHandOver& mail, std::function<void(int exitStatus)> done) override;

 private:
  std::string mProgram;
};

}  // namespace dev
