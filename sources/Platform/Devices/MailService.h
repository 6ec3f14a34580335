// Sending mail as the phone's mail account would: whether one is set up, and a send that keeps the
// message in the outbox and hands it to the desktop's client when there is one.
#pragma once

#include <functional>
#include <memory>

#include "Platform/Core/MailMessage.h"
#include "Platform/Devices/MailLauncher.h"

namespace dev {

class MailService {
 public:
  // The user default that says whether a mail account is set up (missing: yes).
  static constexpr const char* kCanSendMailKey = "Can send mail";

  // Without a launcher, a send only saves the message ("saved").
  explicit MailService(std::shared_ptr<MailLauncher> launcher) : mLauncher(std::move(launcher)) {}

  bool canSendMail() const;
  // For one run (--no-mail-account): no account, whatever the user default says.
  void setAccountDisabledForRun(bool disabled) { mDisabledForRun = disabled; }

  // Saves into the shared outbox at `wallTime`, then hands over; `done` runs on the main loop
  // (at once for a message that cannot be saved). A failed hand-over keeps the saved message.
  void send(const core::MailMessage& message, double wallTime, std::function<void(core::MailDelivery)> done);

  MailLauncher* launcher() const { return mLauncher.get(); }

 private:
  std::shared_ptr<MailLauncher> mLauncher;
  bool mDisabledForRun = false;
};

}  // namespace dev
