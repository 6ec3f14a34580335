// The mail step's two ways: the sheet or the alert.
#include "Common/MailComposerStep.h"

#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "App/SoundEffects.h"
#include "Platform/Devices/Devices.h"
#include "Platform/Devices/UrlOpener.h"

// Sends the user either to a compose sheet or to an alert, depending on whether the device can
// send mail. The sheet and the alert report back through weak pointers, so the step must be owned
// by a shared_ptr while they are up. A finished sheet goes through mailComposeController, which
// also handles a sheet that could not be presented, so both endings reach onComposerFinished.
void MailComposerStep::showMailComposer(ui::ViewController* presenter, std::string subject, std::string body,
                                        std::optional<Attachment> attachment) {
  if (ui::MailComposeViewController::canSendMail()) {
    displayComposerSheet(presenter, std::move(subject), std::move(body), std::move(attachment));
    return;
  }
  mConfigMailAccountAlert = ui::allocate<CustomAlertView>();
  mConfigMailAccountAlert->initWithMessage(kNoMailAccountMessage, {"Settings...", "Close"});
  mConfigMailAccountAlert->setDelegate(weak_from_this());
  mConfigMailAccountAlert->show();
}

void MailComposerStep::displayComposerSheet(ui::ViewController* presenter, std::string subject, std::string body,
                                            std::optional<Attachment> attachment) {
  auto composer = std::make_shared<ui::MailComposeViewController>();
  composer->setMailComposeDelegate(weak_from_this());
  composer->setSubject(std::move(subject));
  composer->setMessageBody(std::move(body), false);
  if (attachment) {
    composer->addAttachmentData(std::move(attachment->bytes), std::move(attachment->mimeType),
                                std::move(attachment->fileName));
  }
  mComposer = composer;
  if (presenter) {
    // Raised before presenting, so that a result arriving during the transition parks the sheet;
    // the completion block then lowers the flag and dismisses what was parked.
    mPresenting = true;
    std::weak_ptr<MailComposerStep> weak = weak_from_this();
    presenter->presentViewController(composer, true, [weak] {
      auto self = weak.lock();
      if (!self) return;
      self->mPresenting = false;
      if (auto pending = std::move(self->mDismissWhenPresented)) pending->dismissViewController(true);
    });
    // A refused sheet has no transition to wait for; with the flag still up, the Failed result
    // below would park it.
    if (!composer->presentingViewController()) mPresenting = false;
  }
  // Without a presenter, or when the presenter could not take it, the flow must still end.
  if (!composer->presentingViewController()) mailComposeController(*composer, ui::MailComposeResult::Failed);
}

void MailComposerStep::mailComposeController(ui::MailComposeViewController& controller, ui::MailComposeResult result) {
  // The callback may drop the owner's last reference, so this one keeps the members valid until
  // the method returns.
  auto keep = shared_from_this();
  auto composer = mComposer;
  if (onComposerFinished) onComposerFinished(result);
  if (composer && composer.get() == &controller) {
    if (mPresenting) {
      mDismissWhenPresented = composer;
    } else {
      controller.dismissViewController(true);
    }
    mComposer.reset();
  }
}

void MailComposerStep::alertView(CustomAlertView& alert, std::int32_t index) {
  auto keep = shared_from_this();
  if (gGlobalInfo[kGeneralSoundEnable].boolValue()) playClickSound();
  if (&alert == mConfigMailAccountAlert.get()) {
    if (index == 0) {
      if (auto& urls = dev::Devices::current().urls) urls->openURL("mailto:");
    }
    mConfigMailAccountAlert.reset();
  }
  // Called after the alert is released, so a handler can start the step again without its new
  // alert being cleared here.
  if (onAlertDismissed) onAlertDismissed(index);
}
