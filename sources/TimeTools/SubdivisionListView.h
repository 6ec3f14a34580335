// The subdivision popup: one to four clicks per beat as note glyphs, in a box right of the
// subdivision button; a row tap stores the choice and writes the settings, the veil changes nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Common/BaseView.h"
#include "Common/UIBorderView.h"
#include "Platform/UI/TableView.h"

class SubdivisionListView;

class SubdivisionListViewDelegate {
 public:
  virtual ~SubdivisionListViewDelegate() = default;
  virtual void subdivisionListView(SubdivisionListView& view, bool didChangedValue) = 0;
};

class SubdivisionListView : public BaseView, public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  // The glyphs of the "MusiSync" face for one, two, three and four notes per beat.
  static const std::vector<std::string>& subdivisionList();

  virtual void initWithFrame(const gfx::Rect& frame, gfx::Point anchorPoint);
  void initInfo() override;
  void initSubviews() override;
  void initSubviewsOfBorderView();

  void setDelegate(std::weak_ptr<SubdivisionListViewDelegate> delegate) { mDelegate = std::move(delegate); }
  int currentRow() const;
  void selectedRow();

  int tableViewNumberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                    const ui::IndexPath& indexPath) override;
  float tableViewHeightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override;
  // The veil is the background colour alone.
  void drawRect(gfx::Canvas& canvas, const gfx::Rect& rect) override {}

  ui::TableView& tableView() const { return *mTableView; }
  UIBorderView& borderView() const { return *mBorderView; }

 private:
  void report(bool changed);

  std::shared_ptr<ui::TableView> mTableView;
  std::vector<std::string> mSubdivisionList;
  int mVisibleRowCount = 4;
  int mRowHeight = 0;
  gfx::Point mArrowPosition;
  std::shared_ptr<UIBorderView> mBorderView;
  int mWidth = 0;
  std::weak_ptr<SubdivisionListViewDelegate> mDelegate;
};
