// The settings page of a measuring tool with two shown units and snapping: "Unit Display" with the
// primary and the secondary unit, "Snapping" with the switch, the unit to snap and its step. The
// tool describes its keys, picker types, names and step texts; the page does the rest.
#pragma once

#include <cstdint>
#include <memory>

#include "Common/UIView_Settings.h"

class UICustomSwitch;
namespace ui {
class Control;
}

struct UnitSnapPageRows {
  const char* unitSectionTitle = "Unit Display";
  const char* primaryUnitKey = nullptr;
  const char* secondaryUnitKey = nullptr;
  const char* snapEnableKey = nullptr;
  const char* unitToSnapKey = nullptr;
  std::int32_t primaryPicker = 0;
  std::int32_t secondaryPicker = 0;
  std::int32_t unitToSnapPicker = 0;
  // The name of a stored unit index ("" for an index that is no unit).
  const char* (*unitName)(std::int64_t unit) = nullptr;
  // The step-row key and picker type shown for a unit to snap (every index has one).
  const char* (*stepRowKey)(std::int64_t unit) = nullptr;
  std::int32_t (*stepPicker)(std::int64_t unit) = nullptr;
  const char* (*stepText)(std::int64_t unit, std::int64_t row) = nullptr;
};

class UnitSnapSettingsPage : public UIView_Settings {
 public:
  static constexpr int kSectionUnits = 0;
  static constexpr int kSectionSnapping = 1;

  explicit UnitSnapSettingsPage(const UnitSnapPageRows& rows) : mRows(rows) {}

  void initWithFrame(const gfx::Rect& frame) override;
  void initSubviews() override;
  void refreshData() override;

  int numberOfSectionsInTableView(ui::TableView& tableView) override { return 2; }
  std::shared_ptr<ui::View> tableViewViewForHeaderInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                    const ui::IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  void toogleSnap(ui::Control& sender);

  std::shared_ptr<UICustomSwitch> snapToogle() const { return mSnapToogle.lock(); }
  int rowsInSection(int section) const { return sectionRows[static_cast<std::size_t>(section & 1)]; }

 private:
  void setSnappingRows(bool on);
  std::shared_ptr<UITableViewCellCustom> makeRow(ui::TableView& tableView, const ui::IndexPath& indexPath);
  std::string detailText(const ui::IndexPath& indexPath) const;
  void openPicker(std::int32_t type, const char* title);

  const UnitSnapPageRows& mRows;
  // Owned by its table cell; the table may let the cell go.
  std::weak_ptr<UICustomSwitch> mSnapToogle;
};
