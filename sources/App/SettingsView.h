// The root list of the settings screen: "General", one row per instrument in tool order, and
// "About". A row opens its page; the instruments that are not built into this program (or whose
// page is not) are listed without an arrow and open nothing.
#pragma once

#include <cstdint>
#include <string>

#include "Common/UIView_Settings.h"

class SettingsView : public UIView_Settings {
 public:
  void initWithFrame(const gfx::Rect& frame) override;

  // The page class and title of a row ("" for a path that names no row).
  std::string classFromIndex(const ui::IndexPath& indexPath) const;
  std::string titleFromIndex(const ui::IndexPath& indexPath) const;
  // Whether the row's page can be opened: its class is registered and, for an instrument, the
  // instrument is built.
  bool isRowAvailable(const ui::IndexPath& indexPath) const;
  // The row's column in the icon sheet "settings_icon_tools.png" (14 icons side by side).
  static std::int32_t iconColumn(const ui::IndexPath& indexPath);

  int numberOfSectionsInTableView(ui::TableView& tableView) override { return 3; }
  float tableViewHeightForHeaderInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::View> tableViewViewForHeaderInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::View> tableViewViewForFooterInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                    const ui::IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 private:
  // 0 for "General", 1 + tool index for the instruments, 13 for "About"; -1 for no row.
  std::int32_t flatIndex(const ui::IndexPath& indexPath) const;
  void updateAvailability(UITableViewCellCustom& cell, const ui::IndexPath& indexPath);

  std::int32_t mToolCount = 12;
};
