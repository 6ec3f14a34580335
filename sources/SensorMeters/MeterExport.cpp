// The export flow's steps, shared by the three meters.
#include "SensorMeters/MeterExport.h"

#include <cmath>

#include "App/Dimens.h"
#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "App/SoundEffects.h"
#include "Platform/Core/ReadFile.h"
#include "SensorMeters/ZipArchive.h"

// Runs an export from the action panel to the mail composer, calling the descriptor's functions
// for whatever differs between meters. Opening the panel stops the meter, and each way out leads
// back to resume(): at once on close, otherwise when the composer or an alert is finished. Panel,
// alerts and mail step refer back only weakly, so the object needs a shared owner. mFiles reads
// names from mDescriptor, so mDescriptor must be declared before it.
MeterExport::MeterExport(MeterExportDescriptor descriptor)
    : mDescriptor(std::move(descriptor)),
      mFiles(mDescriptor.csvName, mDescriptor.archiveName),
      mMail(std::make_shared<MailComposerStep>()) {}

void MeterExport::click() const {
  if (mDescriptor.clicks && gGlobalInfo[kGeneralSoundEnable].boolValue()) playClickSound();
}

void MeterExport::resume() {
  if (mDescriptor.resume) mDescriptor.resume();
}

void MeterExport::openActionView(ui::View& layout, const gfx::Rect& anchorFrame) {
  if (mDescriptor.stop) mDescriptor.stop();
  click();
  // Removes a panel still open from an earlier call, so at most one is held.
  closeActionView();
  const gfx::Rect bounds = layout.bounds();
  const gfx::Point anchor{anchorFrame.midX(), anchorFrame.minY() + anchorFrame.size.height / 3};
  // Half of what the picker leaves free, as a whole number: a width of 320 and a picker of 300
  // give 10 on each side.
  const int margin = static_cast<int>((bounds.size.width - dimenInt("GENERAL_PICKER_WIDTH")) * 0.5f);
  mActionView = ui::allocate<ActionView>();
  mActionView->initWithFrame(bounds, margin, margin, anchor, ActionView::getStandardActionTitles());
  mActionView->setDelegate(weak_from_this());
  layout.addSubview(mActionView);
}

void MeterExport::actionView(ActionView&, std::int32_t actionId) {
  // A descriptor function may drop the last owner, and closeActionView() still has to run
  // afterwards.
  auto keep = shared_from_this();
  switch (actionId) {
    case ACTION_ID_SEND_DATA_TO_EMAIL: sendDataViaEmail(); break;
    case ACTION_ID_CLEAR_GRAPH: showClearGraphConfirmView(); break;
    // Only closing resumes here. The mail and clear choices leave the meter stopped until their
    // composer or alert is dismissed.
    case ACTION_ID_CLOSE: resume(); break;
    default: break;
  }
  closeActionView();
}

void MeterExport::closeActionView() {
  if (!mActionView) return;
  // The member is emptied before the removal, so a nested call finds nothing to close.
  auto panel = std::move(mActionView);
  panel->removeFromSuperview();
}

bool MeterExport::buildArchive() {
  const std::string csv = mFiles.csvPath();
  // Without a writer, the file at csvPath() is packed as it stands.
  if (mDescriptor.writeCsv && !mDescriptor.writeCsv(csv)) return false;
  ZipArchive zip;
  if (!zip.CreateZipFile2(mFiles.archivePath())) return false;
  const bool added = zip.addFileToZip(csv, mFiles.csvName());
  // Closing comes first in the test so that the archive is closed even when adding the file
  // failed.
  return zip.CloseZipFile2() && added;
}

void MeterExport::sendDataViaEmail() {
  click();
  if (!buildArchive()) {
    showFailure();
    return;
  }
  // The shift is done in size_t because 1 << 31 does not fit a 32-bit int.
  auto bytes = core::readFileContents(mFiles.archivePath(), std::size_t{1} << 31);
  if (!bytes) {
    showFailure();
    return;
  }
  std::weak_ptr<MeterExport> weak = weak_from_this();
  // This object owns mMail, so a strong capture would make a cycle and neither would be freed.
  mMail->onComposerFinished = [weak](ui::MailComposeResult) {
    if (auto self = weak.lock()) self->resume();
  };
  mMail->onAlertDismissed = [weak](std::int32_t) {
    if (auto self = weak.lock()) self->resume();
  };
  MailComposerStep::Attachment attachment{std::move(*bytes), kAttachmentType, mFiles.archiveName()};
  mMail->showMailComposer(mPresenter ? mPresenter() : nullptr, mDescriptor.subject, mDescriptor.body,
                          std::move(attachment));
}

// A recording that cannot be packed says so, and the meter runs on, instead of staying stopped
// with no word.
void MeterExport::showFailure() {
  mFailureAlert = ui::allocate<CustomAlertView>();
  mFailureAlert->initWithMessage(ui::MailComposeViewController::kFailureMessage, {"OK"});
  mFailureAlert->setDelegate(weak_from_this());
  mFailureAlert->show();
}

void MeterExport::showClearGraphConfirmView() {
  mAlertClearAll = ui::allocate<CustomAlertView>();
  // The order of the titles matters: alertView() clears on index 0, which is OK.
  mAlertClearAll->initWithMessage(kClearMessage, {"OK", "Cancel"});
  mAlertClearAll->setDelegate(weak_from_this());
  mAlertClearAll->show();
}

void MeterExport::alertView(CustomAlertView& alert, std::int32_t index) {
  auto keep = shared_from_this();
  if (gGlobalInfo[kGeneralSoundEnable].boolValue()) playClickSound();
  if (&alert == mAlertClearAll.get() && index == 0 && mDescriptor.clear) mDescriptor.clear();
  if (&alert == mAlertClearAll.get()) mAlertClearAll.reset();
  if (&alert == mFailureAlert.get()) mFailureAlert.reset();
  // Every button of either alert ends here. Clearing comes before it, so the meter resumes on an
  // already cleared record.
  resume();
}
