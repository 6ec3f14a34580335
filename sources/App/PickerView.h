// The shared option picker: one section of options with a check mark on the stored one. The type
// decides the setting, the rows and what a tap does: an ordinary choice is stored and closes the
// picker; a sound is stored and previewed, and the picker stays open.
#pragma once

#include <cstdint>
#include <memory>

#include "App/PickerTable.h"
#include "Common/UIView_Settings.h"
#include "Platform/Core/RunLoop.h"

class PickerView : public UIView_Settings {
 public:
  static constexpr double kSoundCommitDelay = 0.1;
  static constexpr const char* kHeadingRefusal =
      "Your device currently does not support this mode.\nEnable location services and internet to use this.";

  void initWithFrame(const gfx::Rect& frame) override;
  virtual void initWithFrame(const gfx::Rect& frame, std::int32_t andType);

  std::int32_t pickerType() const { return mPickerType; }
  const PickerTable& table() const { return *mTable; }
  // The row of the stored value; it may lie outside the list.
  std::int32_t getCurrentValue() const;
  void reloadData();
  // Stores the row's choice and does what the type does after it.
  void performWhenSelectUnit(const ui::IndexPath& indexPath);
  // Drops a tapped choice that has not been committed yet (the picker is being left).
  void cancelPendingCommit() { mPendingCommit.cancel(); }
  bool hasPendingCommit() const { return mPendingCommit.isActive(); }

  int numberOfSectionsInTableView(ui::TableView& tableView) override { return 1; }
  int tableViewNumberOfRowsInSection(ui::TableView& tableView, int section) override;
  float tableViewHeightForHeaderInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                    const ui::IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  // Type 31: "True north" cannot be chosen while the device has a heading but it may not be used.
  static bool isTrueNorthRefused();

 private:
  void store(const core::Value& value);

  std::int32_t mPickerType = 0;
  std::unique_ptr<PickerTable> mTable;
  core::Timer mPendingCommit;
  core::Subscription mHeadingObserver;
};
