// The base of every settings page: a grouped table on the patterned background, with row counts
// per section that the page fills in, and the helpers of the pattern every page follows (section
// header labels, rows built once per identifier, the click of a tapped row).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "Common/SettingsCellImages.h"
#include "Common/SettingsCellPosition.h"
#include "Common/UITableViewCellCustom.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/View.h"

// Detail texts and section titles.
inline constexpr const char* kSettingsDetailColor = "#99C0FF";

class UIView_Settings : public ui::View, public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  static constexpr std::size_t kMaxSections = 32;

  // The page with its patterned background; pages fill sectionRows and then call initSubviews.
  void initWithFrame(const gfx::Rect& frame) override;
  // Builds the table; pages call it first and then become its delegate and data source.
  virtual void initSubviews();
  void layoutSubviews() override;
  float tableViewHeightForHeaderInSection(ui::TableView& tableView, int section) override;
  float tableViewHeightForFooterInSection(ui::TableView& tableView, int section) override;
  // Half the height of "settings_list_item.png", the same for every row.
  virtual float getRowHeightWithIndexPath(const ui::IndexPath& indexPath);

  // Reloads the table, so a choice made on the page above shows at once.
  virtual void refreshData();
  // sectionRows of the section (0 outside the table).
  int tableViewNumberOfRowsInSection(ui::TableView& tableView, int section) override;
  float tableViewHeightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  ui::TableView* settingsTable() const { return mSettingsTable.get(); }

  // ---- the page pattern ----
  // "cellID_<section>_<row>": every row has its own cell, built once and then reused.
  static std::string cellIdentifier(const ui::IndexPath& indexPath);
  // A section title at the bottom left of the header.
  static std::shared_ptr<ui::View> makeSectionHeader(const std::string& title);
  // The arrow of rows that open a page or the option picker.
  static std::shared_ptr<ui::ImageView> makeArrow();
  // The click of a row tap, when sound effects are on and the row is selectable.
  static void playClickIfSelectable(const ui::TableViewCell* cell);
  static bool isSoundEnabled();

 protected:
  // The row's cell from the table's pool; nullptr when it has not been built yet.
  std::shared_ptr<UITableViewCellCustom> dequeueCell(ui::TableView& tableView, const ui::IndexPath& indexPath);
  // A new value-1 row with its position in the section, selection style none, detail colour set.
  std::shared_ptr<UITableViewCellCustom> makeCell(const ui::IndexPath& indexPath, bool selectable);
  // A row that opens something: selectable, with the arrow.
  std::shared_ptr<UITableViewCellCustom> makeOpeningCell(const ui::IndexPath& indexPath);
  // refreshData on every kNotifyCloseUnitPicker while the page lives.
  void observeCloseUnitPicker();

  std::array<std::int32_t, kMaxSections> sectionRows{};
  std::shared_ptr<ui::TableView> mSettingsTable;
  core::Subscription mCloseUnitPickerObserver;
};
