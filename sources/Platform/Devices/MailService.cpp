// The send: outbox first, so nothing is lost when the desktop client fails.
#include "Platform/Devices/MailService.h"

#include "Platform/Core/Paths.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Devices/MailOutbox.h"

namespace dev {

// The switch for this run is asked first and overrules the stored default.
bool MailService::canSendMail() const {
  if (mDisabledForRun) return false;
  const core::UserDefaults& defaults = core::UserDefaults::standard();
  return !defaults.contains(kCanSendMailKey) || defaults.boolean(kCanSendMailKey);
}

void MailService::send(const core::MailMessage& message, double wallTime,
                       std::function<void(core::MailDelivery)> done) {
  // Holds its own copy of `done`, so it can still be called when the launcher answers later, and
  // accepts an empty one.
  auto finish = [done](core::MailDelivery d) {
    if (done) done(d);
  };
  const auto saved = MailOutbox(core::Paths::shared().outboxFolder()).save(message, wallTime);
  if (!saved) {
    finish(core::MailDelivery::Failed);
    return;
  }
  if (!mLauncher) {
    finish(core::MailDelivery::Saved);
    return;
  }
  // The client gets the paths of the saved copies, which is why the save has to come first.
  MailHandOver h{message.to, message.subject, message.body, saved->attachmentPaths};
  // Captures `finish` but not `this`, so the answer doesn't depend on the service still existing.
  // Any status but 0, including -1, counts as Failed.
  mLauncher->handOver(h, [finish](int status) {
    finish(status == 0 ? core::MailDelivery::Sent : core::MailDelivery::Failed);
  });
}

}  // namespace dev
