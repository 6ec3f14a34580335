// Opening addresses (web pages, mail, maps) in the desktop's own programs.
#pragma once

#include <string>

namespace dev {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Whether the address was handed over; refused addresses are never passed on.
  virtual bool openURL(const std::string& url) = 0;

  // An address we pass on: not empty, no NUL, and not starting with '-' (which the opener would
  // read as an option).
  static bool isAcceptable(const std::string& url);
};

}  // namespace dev
