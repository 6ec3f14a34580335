// Checks every address opener applies.
#include "Platform/Devices/UrlOpener.h"

namespace dev {

bool UrlOpener::isAcceptable(const std::string& url) {
  return !url.empty() && url.front() != '-' && url.find('\0') == std::string::npos;
}

}  // namespace dev
