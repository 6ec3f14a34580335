// Section layout, the rows in sight, reuse, selection and scrolling to rows.
#include "Platform/UI/TableView.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Heights from a data source or delegate: anything but a finite, non-negative number counts as 0.
float sane(float h) { return std::isfinite(h) && h > 0 ? h : 0; }
// Counts from a data source: negative counts as none; absurd counts are held to a size a list can have.
int saneCount(int n) { return std::clamp(n, 0, 1 << 20); }

}  // namespace

// These defaults hand back the table's own heights. computeLayout asks the delegate for every
// height as soon as there is one, so a delegate that overrides only the tap callback still gets
// the values given to setRowHeight and its companions.
float TableViewDelegate::tableViewHeightForRowAtIndexPath(TableView& t, const IndexPath&) { return t.rowHeight(); }
float TableViewDelegate::tableViewHeightForHeaderInSection(TableView& t, int) { return t.sectionHeaderHeight(); }
float TableViewDelegate::tableViewHeightForFooterInSection(TableView& t, int) { return t.sectionFooterHeight(); }

void TableView::initWithFrame(const gfx::Rect& frame) { initWithFrame(frame, TableViewStyle::Plain); }

void TableView::initWithFrame(const gfx::Rect& frame, TableViewStyle style) {
  ScrollView::initWithFrame(frame);
  mStyle = style;
  // With nothing else set, neighbouring grouped sections lie 20 points apart: a 10-point footer
  // followed by a 10-point header.
  if (style == TableViewStyle::Grouped) {
    mHeaderHeight = 10;
    mFooterHeight = 10;
    setBackgroundColor(gfx::Color::fromRGBA8(239, 239, 244));
    auto background = make<View>(bounds());
    background->setBackgroundColor(gfx::Color::fromRGBA8(239, 239, 244));
    background->setUserInteractionEnabled(false);
    setBackgroundView(std::move(background));
  } else {
    setBackgroundColor(gfx::Color::white());
  }
}

// Nothing is asked of the new source here. Clearing mLoaded makes the next layoutSubviews run a
// full reloadData, so several setters called in a row cost one reload. The rows now shown stay
// until then.
void TableView::setDataSource(std::weak_ptr<TableViewDataSource> dataSource) {
  mDataSource = std::move(dataSource);
  mLoaded = false;
  setNeedsLayout();
}

void TableView::setDelegate(std::weak_ptr<TableViewDelegate> delegate) {
  mDelegate = std::move(delegate);
  mLoaded = false;
  setNeedsLayout();
}

void TableView::setRowHeight(float height) {
  mRowHeight = sane(height);
  mLoaded = false;
  setNeedsLayout();
}

void TableView::setSectionHeaderHeight(float height) {
  mHeaderHeight = sane(height);
  mLoaded = false;
  setNeedsLayout();
}

void TableView::setSectionFooterHeight(float height) {
  mFooterHeight = sane(height);
  mLoaded = false;
  setNeedsLayout();
}

// Reaches only the cells in sight. Cells that arrive later get the style from
// layoutVisibleContent.
void TableView::setSeparatorStyle(TableViewSeparatorStyle style) {
  mSeparatorStyle = style;
  for (auto& [path, cell] : mVisible) cell->setSeparatorVisible(style == TableViewSeparatorStyle::SingleLine);
}

// Index 0 puts the view under the rows. The frame set here only holds until the next scroll step,
// after which layoutVisibleContent moves it along with the visible bounds.
void TableView::setBackgroundView(std::shared_ptr<View> view) {
  if (mBackgroundView) mBackgroundView->removeFromSuperview();
  mBackgroundView = std::move(view);
  if (mBackgroundView) {
    mBackgroundView->setFrame(bounds());
    insertSubview(mBackgroundView, 0);
  }
}

// Answers from the last computed layout, not from the data source, so it is 0 before the first
// load and stays at the old count until reloadData runs.
int TableView::numberOfRowsInSection(int section) const {
  if (section < 0 || section >= numberOfSections()) return 0;
  return static_cast<int>(mSections[static_cast<std::size_t>(section)].rowY.size());
}

bool TableView::isValidIndexPath(const IndexPath& p) const {
  return p.row >= 0 && p.row < numberOfRowsInSection(p.section);
}

// The validity test must come first, since the vectors are indexed unchecked. Width is taken from
// the current bounds and only the vertical places are stored, so a change of width needs no new
// layout of heights.
gfx::Rect TableView::rectForRowAtIndexPath(const IndexPath& p) const {
  if (!isValidIndexPath(p)) return {};
  const SectionLayout& s = mSections[static_cast<std::size_t>(p.section)];
  const auto r = static_cast<std::size_t>(p.row);
  return {0, s.rowY[r], bounds().size.width, s.rowH[r]};
}

gfx::Rect TableView::rectForHeaderInSection(int section) const {
  if (section < 0 || section >= numberOfSections()) return {};
  const SectionLayout& s = mSections[static_cast<std::size_t>(section)];
  return {0, s.headerY, bounds().size.width, s.headerH};
}

gfx::Rect TableView::rectForFooterInSection(int section) const {
  if (section < 0 || section >= numberOfSections()) return {};
  const SectionLayout& s = mSections[static_cast<std::size_t>(section)];
  return {0, s.footerY, bounds().size.width, s.footerH};
}

// The lower edge belongs to the next row: with 44-point rows starting at 0, y = 44 gives row 1.
// Rows of height 0 can't be hit, points on headers and footers give nullopt, and x is not looked
// at.
std::optional<IndexPath> TableView::indexPathForRowAtPoint(gfx::Point p) const {
  for (int s = 0; s < numberOfSections(); ++s) {
    const SectionLayout& sec = mSections[static_cast<std::size_t>(s)];
    for (std::size_t r = 0; r < sec.rowY.size(); ++r) {
      if (p.y >= sec.rowY[r] && p.y < sec.rowY[r] + sec.rowH[r]) return IndexPath{s, static_cast<int>(r)};
    }
  }
  return std::nullopt;
}

TableViewCell* TableView::cellForRowAtIndexPath(const IndexPath& p) const {
  auto it = mVisible.find(p);
  return it == mVisible.end() ? nullptr : it->second.get();
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const {
  std::vector<IndexPath> out;
  for (auto& [p, c] : mVisible) out.push_back(p);
  return out;
}

// A header that has scrolled away stays in mHeaders, so a non-null answer does not mean it is in
// sight.
View* TableView::headerViewForSection(int section) const {
  auto it = mHeaders.find(section);
  return it == mHeaders.end() ? nullptr : it->second.get();
}

// The cell leaves the pool for good, so it can't be handed out for two rows. When nothing waits
// under the identifier the data source has to make a new cell.
std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(const std::string& identifier) {
  auto it = mReusePool.find(identifier);
  if (it == mReusePool.end() || it->second.empty()) return nullptr;
  std::shared_ptr<TableViewCell> cell = std::move(it->second.back());
  it->second.pop_back();
  cell->prepareForReuse();
  return cell;
}

void TableView::enqueue(std::shared_ptr<TableViewCell> cell) {
  if (!cell) return;
  cell->removeFromSuperview();
  // A cell without an identifier could not be asked for again, so the table just lets go of it.
  if (cell->reuseIdentifier().empty()) return;
  mReusePool[cell->reuseIdentifier()].push_back(std::move(cell));
}

// Stacks everything along one running y. With a header of 10, two rows of 44 and a footer of 10,
// the rows start at 10 and 54, the footer at 98 and the next section at 108. mSections grows as
// the loop runs, so a callback that asks the table about sections sees only those already
// finished.
void TableView::computeLayout() {
  mSections.clear();
  auto source = mDataSource.lock();
  auto delegate = mDelegate.lock();
  if (!source) {
    setContentSize({bounds().size.width, 0});
    return;
  }
  const int sections = saneCount(source->numberOfSectionsInTableView(*this));
  float y = 0;
  for (int s = 0; s < sections; ++s) {
    SectionLayout sec;
    sec.headerY = y;
    sec.headerH = sane(delegate ? delegate->tableViewHeightForHeaderInSection(*this, s) : mHeaderHeight);
    y += sec.headerH;
    const int rows = saneCount(source->tableViewNumberOfRowsInSection(*this, s));
    sec.rowY.reserve(static_cast<std::size_t>(rows));
    sec.rowH.reserve(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r) {
      const float h = sane(delegate ? delegate->tableViewHeightForRowAtIndexPath(*this, {s, r}) : mRowHeight);
      sec.rowY.push_back(y);
      sec.rowH.push_back(h);
      y += h;
    }
    sec.footerY = y;
    sec.footerH = sane(delegate ? delegate->tableViewHeightForFooterInSection(*this, s) : mFooterHeight);
    y += sec.footerH;
    mSections.push_back(std::move(sec));
  }
  setContentSize({bounds().size.width, y});
}

void TableView::reloadData() {
  // A reload asked for by a callback during a layout pass is ignored, because that pass holds
  // references into mSections, which computeLayout clears.
  if (mLayingOut) return;
  // Cells go back to the pool before the new layout, so the data source can dequeue them for the
  // same reload.
  for (auto& [p, cell] : mVisible) enqueue(cell);
  mVisible.clear();
  for (auto& [s, v] : mHeaders) v->removeFromSuperview();
  for (auto& [s, v] : mFooters) v->removeFromSuperview();
  mHeaders.clear();
  mFooters.clear();
  mTouched.reset();
  // Set before computeLayout because its callbacks may call scrollToRowAtIndexPath, which would
  // start a second reload inside this one while the flag is false.
  mLoaded = true;
  computeLayout();
  // The selection is a position, not an item: it survives a reload as long as the path exists.
  // With row 3 selected and only rows 0 to 2 left, it is dropped.
  if (mSelected && !isValidIndexPath(*mSelected)) mSelected.reset();
  layoutVisibleContent();
}

// Views are kept by section until the next reload, so the delegate is asked once for a section
// that has a view. Where it answers nullptr nothing is stored, and it is asked again on each pass
// while that section's strip is in sight.
void TableView::placeSupplementary(std::map<int, std::shared_ptr<View>>& shown, bool header) {
  auto delegate = mDelegate.lock();
  const gfx::Rect visible = bounds();
  for (int s = 0; s < numberOfSections(); ++s) {
    const gfx::Rect r = header ? rectForHeaderInSection(s) : rectForFooterInSection(s);
    const bool inSight = r.size.height > 0 && r.maxY() > visible.minY() && r.minY() < visible.maxY();
    auto it = shown.find(s);
    if (!inSight) {
      // The superview is checked because the view's owner may have moved it elsewhere meanwhile.
      if (it != shown.end() && it->second->superview() == this) it->second->removeFromSuperview();
      continue;
    }
    if (it == shown.end()) {
      std::shared_ptr<View> v;
      if (delegate) {
        v = header ? delegate->tableViewViewForHeaderInSection(*this, s)
                   : delegate->tableViewViewForFooterInSection(*this, s);
      }
      if (!v) continue;
      it = shown.emplace(s, std::move(v)).first;
    }
    // The frame is the section's place in the content, so headers scroll away with their rows and
    // do not stick to the top.
    it->second->setFrame(r);
    if (it->second->superview() != this) addSubview(it->second);
  }
}

// Brings the subviews in line with the current bounds and is run for every scroll step. The flag
// stops re-entry: callbacks made below may scroll or ask for layout while the loops hold iterators
// and references.
void TableView::layoutVisibleContent() {
  if (mLayingOut) return;
  mLayingOut = true;
  // The bounds serve as the window onto the content, in the same coordinates as the stored row
  // positions.
  const gfx::Rect visible = bounds();
  if (mBackgroundView) {
    mBackgroundView->setFrame(visible);
    sendSubviewToBack(mBackgroundView.get());
  }
  // Rows out of sight go back to the pool first, so rows coming into sight can have them.
  for (auto it = mVisible.begin(); it != mVisible.end();) {
    const gfx::Rect r = rectForRowAtIndexPath(it->first);
    const bool inSight = r.size.height > 0 && r.maxY() > visible.minY() && r.minY() < visible.maxY();
    if (inSight) {
      ++it;
      continue;
    }
    enqueue(it->second);
    it = mVisible.erase(it);
  }
  auto source = mDataSource.lock();
  for (int s = 0; source && s < numberOfSections(); ++s) {
    const SectionLayout& sec = mSections[static_cast<std::size_t>(s)];
    for (std::size_t r = 0; r < sec.rowY.size(); ++r) {
      const float y = sec.rowY[r], h = sec.rowH[r];
      // This must agree with the test in the loop above, or a row would be dropped and fetched
      // again on every pass. For a window from 100 to 580 and 44-point rows starting at 0, row 2
      // (88 to 132) through row 13 (572 to 616) are shown.
      if (h <= 0 || y + h <= visible.minY() || y >= visible.maxY()) continue;
      const IndexPath path{s, static_cast<int>(r)};
      std::shared_ptr<TableViewCell> cell;
      bool comesIntoSight = false;
      auto it = mVisible.find(path);
      if (it != mVisible.end()) {
        cell = it->second;
      } else {
        cell = source->tableViewCellForRowAtIndexPath(*this, path);
        // The row stays blank and, having no entry, is asked for again on the next pass.
        if (!cell) continue;
        mVisible[path] = cell;
        // Selection lives in mSelected, not in the cell, so a selected row that scrolled away gets
        // its look back here.
        cell->setSelected(mSelected && *mSelected == path);
        comesIntoSight = true;
      }
      cell->setFrame({0, y, visible.size.width, h});
      cell->setSeparatorVisible(mSeparatorStyle == TableViewSeparatorStyle::SingleLine);
      // The delegate hears of a row once per arrival, after its selection, frame and separator are
      // set and before it is added, so it can override any of these for the first drawing.
      if (comesIntoSight) {
        if (auto delegate = mDelegate.lock()) delegate->tableViewWillDisplayCell(*this, *cell, path);
      }
      if (cell->superview() != this) addSubview(cell);
    }
  }
  placeSupplementary(mHeaders, true);
  placeSupplementary(mFooters, false);
  mLaidOutWidth = visible.size.width;
  mLayingOut = false;
}

void TableView::layoutSubviews() {
  if (!mLoaded) {
    reloadData();
    return;
  }
  // Only the content width follows the bounds. Row heights are not asked for again, so a delegate
  // whose heights depend on the width needs a reloadData.
  if (bounds().size.width != mLaidOutWidth) setContentSize({bounds().size.width, contentSize().height});
  layoutVisibleContent();
}

void TableView::contentOffsetDidChange() {
  // Before the first load there is no layout to show; layoutSubviews will do the loading.
  if (mLoaded) layoutVisibleContent();
}

// One row is selected at a time. The delegate is not told, as only a tap in touchesEnded reports
// to it. Before the first load no path is valid, so the call does nothing.
void TableView::selectRowAtIndexPath(const IndexPath& p, bool animated, TableViewScrollPosition position) {
  if (!isValidIndexPath(p)) return;
  if (mSelected && *mSelected != p) {
    if (TableViewCell* old = cellForRowAtIndexPath(*mSelected)) old->setSelected(false, animated);
  }
  mSelected = p;
  if (TableViewCell* cell = cellForRowAtIndexPath(p)) cell->setSelected(true, animated);
  // None means no scrolling here, whereas scrollToRowAtIndexPath takes None as scrolling just to
  // make the row visible.
  if (position != TableViewScrollPosition::None) scrollToRowAtIndexPath(p, position, animated);
}

void TableView::deselectRowAtIndexPath(const IndexPath& p, bool animated) {
  if (TableViewCell* cell = cellForRowAtIndexPath(p)) cell->setSelected(false, animated);
  if (mSelected && *mSelected == p) mSelected.reset();
}

void TableView::scrollToRowAtIndexPath(const IndexPath& p, TableViewScrollPosition position, bool animated) {
  // Loads at once instead of waiting for layout, since the row's rectangle is needed now.
  if (!mLoaded) reloadData();
  if (!isValidIndexPath(p)) return;
  const gfx::Rect r = rectForRowAtIndexPath(p);
  const float h = bounds().size.height;
  gfx::Point o = contentOffset();
  // For a row from 880 to 924 in a table 480 high, Top gives 880, Middle 902 - 240 = 662 and
  // Bottom 924 - 480 = 444.
  switch (position) {
    case TableViewScrollPosition::Top: o.y = r.minY(); break;
    case TableViewScrollPosition::Middle: o.y = r.midY() - h / 2; break;
    case TableViewScrollPosition::Bottom: o.y = r.maxY() - h; break;
    case TableViewScrollPosition::None: scrollRectToVisible(r, animated); return;
  }
  setContentOffset(o, animated);
}

// Climbs from the touched view to the direct child of the table and looks for that child among the
// visible cells. Touches on a header, a footer, the background or the table itself give nullptr
// and leave path unwritten.
TableViewCell* TableView::cellForTouch(const Touch& touch, std::optional<IndexPath>* path) const {
  for (View* v = touch.view(); v && v != this; v = v->superview()) {
    if (v->superview() != this) continue;
    for (auto& [p, cell] : mVisible) {
      if (cell.get() == v) {
        if (path) *path = p;
        return cell.get();
      }
    }
    return nullptr;
  }
  return nullptr;
}

void TableView::clearTouchedRow() {
  if (!mTouched) return;
  if (TableViewCell* cell = cellForRowAtIndexPath(*mTouched)) cell->setHighlighted(false);
  mTouched.reset();
}

void TableView::touchesBegan(const TouchSet& touches, const Event& event) {
  ScrollView::touchesBegan(touches, event);
  // Clearing first keeps two rows from being lit when another touch begins.
  clearTouchedRow();
  const Touch* t = touches.anyObject();
  if (!t) return;
  std::optional<IndexPath> path;
  if (TableViewCell* cell = cellForTouch(*t, &path)) {
    // The path is kept instead of the cell, because the cell may be recycled for another row
    // before the touch ends.
    mTouched = path;
    cell->setHighlighted(true);
  }
}

void TableView::touchesMoved(const TouchSet& touches, const Event& event) {
  ScrollView::touchesMoved(touches, event);
}

// With mTouched emptied, the end of a drag can't select the row where it began.
void TableView::willBeginDragging() { clearTouchedRow(); }

void TableView::touchesEnded(const TouchSet& touches, const Event& event) {
  // Read before the base class handles the touch, which may end the drag.
  const bool dragged = isDragging();
  ScrollView::touchesEnded(touches, event);
  if (dragged || !mTouched) {
    clearTouchedRow();
    return;
  }
  // Copied because clearTouchedRow empties mTouched.
  const IndexPath path = *mTouched;
  clearTouchedRow();
  TableViewCell* cell = cellForRowAtIndexPath(path);
  if (!cell) return;
  auto keep = weak_from_this().lock();  // the delegate may take the table away
  if (cell->selectionStyle() != TableViewCellSelectionStyle::None) {
    selectRowAtIndexPath(path, false, TableViewScrollPosition::None);
  } else {
    mSelected = path;
  }
  // Reached for each finished tap on a row still in sight, including one already selected or one
  // with selection style None.
  if (auto delegate = mDelegate.lock()) delegate->tableViewDidSelectRowAtIndexPath(*this, path);
}

void TableView::touchesCancelled(const TouchSet& touches, const Event& event) {
  ScrollView::touchesCancelled(touches, event);
  clearTouchedRow();
}

}  // namespace ui
