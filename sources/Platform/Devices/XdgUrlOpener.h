// Opens addresses with xdg-open, run directly with the address as its one argument.
#pragma once

#include <string>

#include "Platform/Devices/UrlOpener.h"

namespace dev {

class XdgUrlOpener final : public UrlOpener {
 public:
  enum class Completion {
    Detach,       // the program runs on; success means it started
    WaitForExit,  // wait for it; success means it exited with 0
  };

  explicit XdgUrlOpener(Completion completion = Completion::Detach,
                        std::string program = "xdg-open");

  bool openURL(const std::string& url) override;

 private:
  Completion mCompletion;
  std::string mProgram;
};

}  // namespace dev
