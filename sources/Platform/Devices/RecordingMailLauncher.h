// A mail client for tests and the headless host: records each hand-over and answers as told.
#pragma once

#include <string>
#include <vector>

#include "Platform/Devices/MailLauncher.h"

namespace dev {

class RecordingMailLauncher final : public MailLauncher {
 public:
  void handOver(const MailHandOver& mail, std::function<void(int exitStatus)> done) override;

  const std::vector<MailHandOver>& handedOver() const { return mHandedOver; }
  // The exit status answered on the main loop's next turn (0 unless told otherwise).
  void setExitStatus(int status) { mExitStatus = status; }

 private:
  std::vector<MailHandOver> mHandedOver;
  int mExitStatus = 0;
};

}  // namespace dev
