// The desktop mail client's argument list.
#include "Platform/Devices/MailLauncher.h"

#include "Platform/Devices/UrlOpener.h"

namespace dev {

std::vector<std::string> MailLauncher::arguments(const MailHandOver& mail) {
  std::vector<std::string> args = {"--utf8", "--subject", mail.subject, "--body", mail.body};
  for (const auto& path : mail.attachmentPaths) {
    args.push_back("--attach");
    args.push_back(path);
  }
  // A recipient that would read as an option is left out.
  for (const auto& address : mail.to) {
    if (UrlOpener::isAcceptable(address)) args.push_back(address);
  }
  return args;
}

}  // namespace dev
