// The recording mail client.
#include "Platform/Devices/RecordingMailLauncher.h"

#include "Platform/Core/RunLoop.h"

namespace dev {

// Records the mail, then answers with the status set at this moment: posted to the main loop, or
// directly without one.
void RecordingMailLauncher::handOver(const MailHandOver& mail, std::function<void(int exitStatus)> done) {
  mHandedOver.push_back(mail);
  if (!done) return;
  if (core::RunLoop* loop = core::RunLoop::main()) {
    loop->post([done, status = mExitStatus] { done(status); });
  } else {
    done(mExitStatus);
  }
}

}  // namespace dev
