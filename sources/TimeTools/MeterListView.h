// The time-signature popup: 30 fixed signatures in a list under the main LED screen; a row tap
// stores beats and note value and writes the settings, a tap on the veil changes nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Common/BaseActionView.h"
#include "Platform/UI/TableView.h"

class MeterListView;

class MeterListViewDelegate {
 public:
  virtual ~MeterListViewDelegate() = default;
  // True after a row was chosen, false after a tap on the veil.
  virtual void meterListView(MeterListView& view, bool didChangedValue) = 0;
};

class MeterListView : public BaseActionView, public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  static const std::vector<std::string>& meterList();

  void initWithFrame(const gfx::Rect& frame, int leftMargin, int rightMargin, gfx::Point anchorPoint) override;
  void initInfo() override;
  void initSubviewsOfBorderView() override;

  void setDelegate(std::weak_ptr<MeterListViewDelegate> delegate) { mDelegate = std::move(delegate); }
  // The row of the stored signature ("%@/%@" of beats and note value), row 0 when none is listed.
  int currentRow() const;
  void selectedRow();

  int tableViewNumberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                    const ui::IndexPath& indexPath) override;
  float tableViewHeightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override;

  ui::TableView& tableView() const { return *mTableView; }

 private:
  void report(bool changed);

  std::shared_ptr<ui::TableView> mTableView;
  std::vector<std::string> mMeterList;
  int mVisibleRowCount = 8;
  int mRowHeight = 0;
  std::weak_ptr<MeterListViewDelegate> mDelegate;
};
