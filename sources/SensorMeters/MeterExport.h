// The meters' shared export flow: the action panel over the graph ("Export Data via Email",
// "Clear Graph", "Close"), the clear confirmation, the zip of the recording and the mail step.
// Each meter describes what differs; every way out ends with the meter's resume.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Common/ActionView.h"
#include "Common/CustomAlertView.h"
#include "Common/MailComposerStep.h"
#include "SensorMeters/MeterRecordingFiles.h"

namespace ui {
class View;
class ViewController;
}  // namespace ui

struct MeterExportDescriptor {
  std::string csvName;      // also the entry's name in the archive
  std::string archiveName;  // also the attachment's name
  std::string subject;
  std::string body;
  // Seismometer and teslameter click on opening and on export; the sound level does not.
  bool clicks = true;
  std::function<void()> stop;
  std::function<void()> resume;
  std::function<void()> clear;
  // Writes the CSV file at export time (the sound level's log); false when it could not.
  std::function<bool(const std::string& csvPath)> writeCsv;
};

class MeterExport : public ActionViewDelegate,
                    public CustomAlertViewDelegate,
                    public std::enable_shared_from_this<MeterExport> {
 public:
  static constexpr std::int32_t ACTION_ID_SEND_DATA_TO_EMAIL = 0;
  static constexpr std::int32_t ACTION_ID_CLEAR_GRAPH = 1;
  static constexpr std::int32_t ACTION_ID_CLOSE = 2;
  static constexpr const char* kClearMessage = "This will clear all the history.\n\nDo you want to continue?";
  static constexpr const char* kAttachmentType = "application/zip";

  explicit MeterExport(MeterExportDescriptor descriptor);

  // `layout`: the meter's layout view (the panel's parent); `anchorFrame`: the graph's screen,
  // in the layout view's coordinates; `presenter`: the meter's controller.
  void openActionView(ui::View& layout, const gfx::Rect& anchorFrame);
  void actionView(ActionView& view, std::int32_t actionId) override;
  void closeActionView();
  void sendDataViaEmail();
  void showClearGraphConfirmView();
  void alertView(CustomAlertView& alert, std::int32_t didDismissWithButtonIndex) override;
  // Builds the archive from the CSV file; false when the CSV, archive or entry failed.
  bool buildArchive();

  void setPresenter(std::function<ui::ViewController*()> presenter) { mPresenter = std::move(presenter); }

  ActionView* actionPanel() const { return mActionView.get(); }
  CustomAlertView* clearAlert() const { return mAlertClearAll.get(); }
  CustomAlertView* failureAlert() const { return mFailureAlert.get(); }
  MailComposerStep& mail() { return *mMail; }
  const MeterRecordingFiles& files() const { return mFiles; }
  const MeterExportDescriptor& descriptor() const { return mDescriptor; }

 private:
  void resume();
  void click() const;
  void showFailure();

  MeterExportDescriptor mDescriptor;
  MeterRecordingFiles mFiles;
  std::function<ui::ViewController*()> mPresenter;
  std::shared_ptr<ActionView> mActionView;
  std::shared_ptr<CustomAlertView> mAlertClearAll;
  std::shared_ptr<CustomAlertView> mFailureAlert;
  std::shared_ptr<MailComposerStep> mMail;
};
