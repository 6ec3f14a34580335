// The timers' preset durations (one table, shared with the shell's duration picker) and the popup
// list a tap on a timer opens: a row sets that timer's duration, a touch on the veil closes it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Core/RunLoop.h"
#include "Platform/Core/Value.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/View.h"

class TimerCell;
class TimerDurationListView;
class UIBorderView;

namespace ui {
class Label;
}

class TimerDurationListViewDelegate {
 public:
  virtual ~TimerDurationListViewDelegate() = default;
  // {"timerID": integer, "timeInterval": seconds} for a chosen row; null when the list was
  // dismissed without a choice.
  virtual void timerDurationListView(TimerDurationListView& list, const core::Value& didChangedValue) = 0;
};

class TimerDurationListView : public ui::View, public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  static constexpr double kChoiceDelay = 0.1;
  static constexpr const char* kTip = "Tip: drag up/down the led numbers\nto manually change the duration";

  // ---- the preset table ----
  // The preset's seconds; an index outside 0-16 is held to the nearest end.
  static double getIntervalFromIndex(std::int32_t index);
  // The preset's label; none from 17 on (the end of the list), a negative index reads as 0.
  static std::optional<std::string> getStringIntervalFromIndex(std::int32_t index);
  static std::int32_t getStringIntervalCount();
  // A stored default-duration setting as a preset index 0-16: the integer value of a number or of
  // a text's leading digits, held to the table; so a timer and its page read the same preset.
  static std::int32_t presetIndexOf(const core::Value& stored);
  // The arrow's place along the popup's side for a timer: 0.08 for the two top ones, 0.92 for the
  // two bottom ones (of timerCount), 0.5 in between.
  static float arrowFractionFor(std::int32_t timerIndex, std::int32_t timerCount);

  // ---- the popup ----
  // Over `frame` (the whole timers screen), pointing at the cell's row.
  void initWithFrame(const gfx::Rect& frame, const std::shared_ptr<TimerCell>& cell);
  // Not owned.
  void setDelegate(std::weak_ptr<TimerDurationListViewDelegate> delegate) { mDelegate = std::move(delegate); }

  int numberOfSectionsInTableView(ui::TableView& tableView) override { return 1; }
  int tableViewNumberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                    const ui::IndexPath& indexPath) override;
  float tableViewHeightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void performWhenSelectUnit(const ui::IndexPath& indexPath);
  void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override;
  std::int32_t getMaxYOfChildren() const;

  std::int32_t timerID() const { return mTimerID; }
  UIBorderView& borderView() const { return *mBorderView; }
  ui::TableView& tableView() const { return *mTableView; }
  const ui::Label& tipLabel() const { return *mTipLabel; }
  int visibleRowCount() const { return mVisibleRowCount; }

 private:
  void initSubviews();
  void report(const core::Value& answer);

  std::shared_ptr<ui::TableView> mTableView;
  std::int32_t mTimerID = 0;
  std::shared_ptr<UIBorderView> mBorderView;
  std::weak_ptr<TimerCell> mParentCell;
  int mVisibleRowCount = 10;
  int mRowHeight = 0;
  std::weak_ptr<TimerDurationListViewDelegate> mDelegate;
  std::shared_ptr<ui::Label> mTipLabel;
  // The choice on its way (0.1 s after the tap); going with the list, it never outlives it.
  core::Timer mPendingChoice;
};
