// A scrolling list of rows in sections, plain or grouped, with section headers and footers. Rows
// come from a data source and are reused by identifier; a delegate gives heights and header and
// footer views and hears which row was tapped. Only the rows in sight exist as subviews.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/UI/IndexPath.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TableViewCell.h"

namespace ui {

class TableView;

enum class TableViewStyle { Plain, Grouped };
enum class TableViewScrollPosition { None, Top, Middle, Bottom };
enum class TableViewSeparatorStyle { None, SingleLine };

class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;
  virtual int numberOfSectionsInTableView(TableView& tableView) { return 1; }
  virtual int tableViewNumberOfRowsInSection(TableView& tableView, int section) = 0;
  virtual std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& tableView,
                                                                         const IndexPath& indexPath) = 0;
};

// Every answer has the table's own value unless overridden.
class TableViewDelegate {
 public:
  virtual ~TableViewDelegate() = default;
  virtual float tableViewHeightForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath);
  virtual float tableViewHeightForHeaderInSection(TableView& tableView, int section);
  virtual float tableViewHeightForFooterInSection(TableView& tableView, int section);
  virtual std::shared_ptr<View> tableViewViewForHeaderInSection(TableView& tableView, int section) { return nullptr; }
  virtual std::shared_ptr<View> tableViewViewForFooterInSection(TableView& tableView, int section) { return nullptr; }
  virtual void tableViewDidSelectRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) {}
  // A row is about to come into sight, in its place.
  virtual void tableViewWillDisplayCell(TableView& tableView, TableViewCell& cell, const IndexPath& indexPath) {}
};

class TableView : public ScrollView {
 public:
  void initWithFrame(const gfx::Rect& frame) override;
  void initWithFrame(const gfx::Rect& frame, TableViewStyle style);
  TableViewStyle style() const { return mStyle; }

  // Assigned, not owned.
  void setDataSource(std::weak_ptr<TableViewDataSource> dataSource);
  void setDelegate(std::weak_ptr<TableViewDelegate> delegate);

  // Heights used where the delegate gives none.
  float rowHeight() const { return mRowHeight; }
  void setRowHeight(float height);
  float sectionHeaderHeight() const { return mHeaderHeight; }
  void setSectionHeaderHeight(float height);
  float sectionFooterHeight() const { return mFooterHeight; }
  void setSectionFooterHeight(float height);

  TableViewSeparatorStyle separatorStyle() const { return mSeparatorStyle; }
  void setSeparatorStyle(TableViewSeparatorStyle style);
  // Behind the rows, as large as the table; the grouped style has one unless it is taken away.
  View* backgroundView() const { return mBackgroundView.get(); }
  void setBackgroundView(std::shared_ptr<View> view);

  // Asks the data source again for everything and shows the rows now in sight.
  void reloadData();
  // A row given back earlier for the identifier, or nullptr.
  std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier);

  int numberOfSections() const { return static_cast<int>(mSections.size()); }
  int numberOfRowsInSection(int section) const;
  bool isValidIndexPath(const IndexPath& indexPath) const;
  // Content coordinates; an empty rectangle for a path that names no row or section.
  gfx::Rect rectForRowAtIndexPath(const IndexPath& indexPath) const;
  gfx::Rect rectForHeaderInSection(int section) const;
  gfx::Rect rectForFooterInSection(int section) const;
  std::optional<IndexPath> indexPathForRowAtPoint(gfx::Point contentPoint) const;
  // The row's cell when it is in sight, else nullptr.
  TableViewCell* cellForRowAtIndexPath(const IndexPath& indexPath) const;
  std::vector<IndexPath> indexPathsForVisibleRows() const;
  View* headerViewForSection(int section) const;

  std::optional<IndexPath> indexPathForSelectedRow() const { return mSelected; }
  // A path that names no row is ignored.
  void selectRowAtIndexPath(const IndexPath& indexPath, bool animated, TableViewScrollPosition position);
  void deselectRowAtIndexPath(const IndexPath& indexPath, bool animated);
  // A path that names no row is ignored.
  void scrollToRowAtIndexPath(const IndexPath& indexPath, TableViewScrollPosition position, bool animated);

  void layoutSubviews() override;
  void touchesBegan(const TouchSet& touches, const Event& event) override;
  void touchesMoved(const TouchSet& touches, const Event& event) override;
  void touchesEnded(const TouchSet& touches, const Event& event) override;
  void touchesCancelled(const TouchSet& touches, const Event& event) override;

 protected:
  void contentOffsetDidChange() override;
  void willBeginDragging() override;

 private:
  struct SectionLayout {
    float headerY = 0, headerH = 0;
    std::vector<float> rowY, rowH;
    float footerY = 0, footerH = 0;
  };
  void computeLayout();
  void layoutVisibleContent();
  void enqueue(std::shared_ptr<TableViewCell> cell);
  void placeSupplementary(std::map<int, std::shared_ptr<View>>& shown, bool header);
  TableViewCell* cellForTouch(const Touch& touch, std::optional<IndexPath>* path) const;
  void clearTouchedRow();

  TableViewStyle mStyle = TableViewStyle::Plain;
  std::weak_ptr<TableViewDataSource> mDataSource;
  std::weak_ptr<TableViewDelegate> mDelegate;
  float mRowHeight = TableViewCell::kDefaultHeight;
  float mHeaderHeight = 0;
  float mFooterHeight = 0;
  TableViewSeparatorStyle mSeparatorStyle = TableViewSeparatorStyle::SingleLine;
  std::shared_ptr<View> mBackgroundView;

  std::vector<SectionLayout> mSections;
  bool mLoaded = false;
  bool mLayingOut = false;
  std::map<IndexPath, std::shared_ptr<TableViewCell>> mVisible;
  std::map<int, std::shared_ptr<View>> mHeaders;
  std::map<int, std::shared_ptr<View>> mFooters;
  std::map<std::string, std::vector<std::shared_ptr<TableViewCell>>> mReusePool;
  std::optional<IndexPath> mSelected;
  std::optional<IndexPath> mTouched;
  float mLaidOutWidth = -1;
};

}  // namespace ui
