// The mail compose sheet, as the desktop offers it: To, Subject and body (prefilled, editable), the
// attachments' names and sizes, Cancel and Send. The send itself is the host's (outbox and desktop
// client); the sheet tells its delegate how it ended and leaves dismissing to the presenter.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Core/MailMessage.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/TextView.h"
#include "Platform/UI/ViewController.h"

namespace ui {

enum class MailComposeResult { Cancelled, Saved, Sent, Failed };

class MailComposeViewController;

class MailComposeDelegate {
 public:
  virtual ~MailComposeDelegate() = default;
  virtual void mailComposeController(MailComposeViewController& controller, MailComposeResult result) = 0;
};

class MailComposeViewController : public ViewController {
 public:
  // What the host provides: whether an account is set up, and the send (its answer on the loop).
  struct Service {
    std::function<bool()> canSendMail;
    std::function<void(const core::MailMessage&, double wallTime, std::function<void(core::MailDelivery)>)> send;
  };
  static void setService(Service service);
  static bool canSendMail();

  static constexpr const char* kFailureMessage = "Unable to send email!";

  void setToRecipients(std::vector<std::string> to) { mMessage.to = std::move(to); }
  void setSubject(std::string subject) { mMessage.subject = std::move(subject); }
  void setMessageBody(std::string body, bool isHtml);
  void addAttachmentData(core::Data data, std::string mimeType, std::string fileName);
  // Not owned.
  void setMailComposeDelegate(std::weak_ptr<MailComposeDelegate> delegate) { mDelegate = std::move(delegate); }

  // The message as it stands, with what the user typed.
  core::MailMessage message() const;

  void loadView() override;
  // The buttons' actions.
  void send();
  void cancel();
  // After a failed send: the user has read the message.
  void acknowledgeFailure();

  bool isSending() const { return mSending; }
  TextField* toField() const { return mTo.get(); }
  TextField* subjectField() const { return mSubjectField.get(); }
  TextView* bodyView() const { return mBody.get(); }
  Button* sendButton() const { return mSendButton.get(); }
  Button* cancelButton() const { return mCancelButton.get(); }
  Label* statusLabel() const { return mStatus.get(); }

  // "12 bytes", "3.4 KB", "1.2 MB".
  static std::string sizeText(std::size_t bytes);

 private:
  void finish(MailComposeResult result);
  void delivered(core::MailDelivery delivery);

  core::MailMessage mMessage;
  std::weak_ptr<MailComposeDelegate> mDelegate;
  std::shared_ptr<TextField> mTo;
  std::shared_ptr<TextField> mSubjectField;
  std::shared_ptr<TextView> mBody;
  std::shared_ptr<Label> mStatus;
  std::shared_ptr<Button> mSendButton;
  std::shared_ptr<Button> mCancelButton;
  std::shared_ptr<Button> mOkButton;
  bool mSending = false;
  bool mFinished = false;
};

}  // namespace ui
