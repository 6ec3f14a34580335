// The mail step every mailing tool shares: with a mail account, the compose sheet (subject, plain
// body, an optional attachment) presented on the tool's controller; without one, the
// no-mail-account alert, whose "Settings..." opens "mailto:".
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Common/CustomAlertView.h"
#include "Platform/Core/Value.h"
#include "Platform/UI/MailComposeViewController.h"

class MailComposerStep : public CustomAlertViewDelegate,
                         public ui::MailComposeDelegate,
                         public std::enable_shared_from_this<MailComposerStep> {
 public:
  static constexpr const char* kNoMailAccountMessage =
      "You must setup Mail account on your device to use this feature";

  struct Attachment {
    core::Data bytes;
    std::string mimeType;
    std::string fileName;
  };

  // The composer has finished (any result); it is dismissed right after this returns.
  std::function<void(ui::MailComposeResult)> onComposerFinished;
  // The no-mail-account alert has gone (after the click and, for "Settings...", "mailto:").
  std::function<void(std::int32_t buttonIndex)> onAlertDismissed;

  // The composer on `presenter`, or the no-mail-account alert.
  void showMailComposer(ui::ViewController* presenter, std::string subject, std::string body,
                        std::optional<Attachment> attachment);
  void displayComposerSheet(ui::ViewController* presenter, std::string subject, std::string body,
                            std::optional<Attachment> attachment);

  void mailComposeController(ui::MailComposeViewController& controller, ui::MailComposeResult result) override;
  void alertView(CustomAlertView& alert, std::int32_t didDismissWithButtonIndex) override;

  CustomAlertView* configMailAccountAlert() const { return mConfigMailAccountAlert.get(); }
  ui::MailComposeViewController* composer() const { return mComposer.get(); }

 private:
  std::shared_ptr<CustomAlertView> mConfigMailAccountAlert;
  std::shared_ptr<ui::MailComposeViewController> mComposer;
  // A sheet that finishes while it is still sliding in is taken away once it is in place (a
  // dismissal during the presentation would be ignored and leave it up for good).
  std::shared_ptr<ui::MailComposeViewController> mDismissWhenPresented;
  bool mPresenting = false;
};
