// The camera mode's side panel: a short table with a reset of the readings, rating the
// application, recommending it, and the version.
#pragma once

#include <memory>

#include "Common/BaseView.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/MailComposeViewController.h"
#include "Platform/UI/TableView.h"

class SonoframeSettingsView : public BaseView,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate,
                              public ui::MailComposeDelegate {
 public:
  static constexpr const char* kResetMessage = "This will reset all decibel values!\nAre you sure?";

  void initWithFrame(const gfx::Rect& frame) override;
  void initSubviews() override;

  int numberOfSectionsInTableView(ui::TableView&) override { return 3; }
  int tableViewNumberOfRowsInSection(ui::TableView&, int section) override;
  std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                    const ui::IndexPath& indexPath) override;
  float tableViewHeightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override;
  float tableViewHeightForHeaderInSection(ui::TableView&, int) override;
  float tableViewHeightForFooterInSection(ui::TableView&, int) override { return 0; }
  std::shared_ptr<ui::View> tableViewViewForHeaderInSection(ui::TableView& table, int section) override;
  void tableViewDidSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;

  void alertViewClickedButtonAtIndex(ui::AlertView& alert, int index);
  void shareWithFriends();
  void reviewOnStore();
  void showMailComposer();
  void displayComposerSheet();
  void mailComposeController(ui::MailComposeViewController& controller, ui::MailComposeResult result) override;

  ui::TableView* tableView() const { return mTableView.get(); }
  // The row texts as shown, section by section.
  static std::string rowText(int section, int row);

 private:
  std::shared_ptr<ui::TableView> mTableView;
};
