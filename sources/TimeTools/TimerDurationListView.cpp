// The timers' preset durations and their popup list.
#include "TimeTools/TimerDurationListView.h"

#include <algorithm>
#include <cmath>

#include "App/Dimens.h"
#include "App/GlobalInfo.h"
#include "App/PickerDurationPresets.h"
#include "Common/CustomCell.h"
#include "Common/UIBorderView.h"
#include "Common/UIDeviceHardware.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Touch.h"
#include "TimeTools/MetronomeListRow.h"
#include "TimeTools/TimerCell.h"

namespace {
// Shows a popup of preset durations over the timers screen and looks the presets up in a shared
// table. Setup stores the timer, row count and row height before it builds the border, table and
// tip, which are sized from them. A tapped row waits briefly, then its seconds go to the delegate
// with the timer's number, while a touch outside the rows sends null. Both answers leave through
// report.
constexpr std::int32_t kLastPreset = PickerDurationPresets::kCount - 1;
}  // namespace

double TimerDurationListView::getIntervalFromIndex(std::int32_t index) {
  return PickerDurationPresets::getIntervalFromIndex(std::clamp(index, 0, kLastPreset));
}

// Only the low end is held here: -3 reads as preset 0, while an index past the table goes through
// unchanged, so the caller can still get none.
std::optional<std::string> TimerDurationListView::getStringIntervalFromIndex(std::int32_t index) {
  return PickerDurationPresets::getStringIntervalFromIndex(std::max(index, 0));
}

std::int32_t TimerDurationListView::getStringIntervalCount() { return PickerDurationPresets::getStringIntervalCount(); }

std::int32_t TimerDurationListView::presetIndexOf(const core::Value& stored) {
  const long long v = stored.integerValue();
  // The clamp runs on 64 bits before the cast, so a stored 5000000000 gives the last preset
  // instead of wrapping to some other index.
  return static_cast<std::int32_t>(std::clamp<long long>(v, 0, kLastPreset));
}

float TimerDurationListView::arrowFractionFor(std::int32_t timerIndex, std::int32_t timerCount) {
  // This test comes first, so in a short list the top wins: with three timers, index 1 gives 0.08
  // although it is also among the last two. With five, index 2 gives 0.5 and index 3 gives 0.92.
  if (timerIndex == 0 || timerIndex == 1) return 0.08f;
  if (timerIndex >= timerCount - 2) return 0.92f;
  return 0.5f;
}

void TimerDurationListView::initWithFrame(const gfx::Rect& frame, const std::shared_ptr<TimerCell>& cell) {
  ui::View::initWithFrame(frame);
  mParentCell = cell;
  // The cell's tag is its timer index plus kFirstTag; without a cell the popup stands for timer 0.
  mTimerID = cell ? cell->tag() - TimerCell::kFirstTag : 0;
  setBackgroundColor(gfx::Color(0, 0, 0, 0.4f));
  // Setup drops the delegate, so setDelegate has to be called after initWithFrame.
  mDelegate.reset();
  mVisibleRowCount = UIDeviceHardware::isSmallScreen() ? 8 : 10;
  mRowHeight = dimenInt("GENERAL_TABLEVIEW_ROW_HEIGHT");
  initSubviews();
}

void TimerDurationListView::initSubviews() {
  const float listWidth = bounds().size.width;
  const float w = std::trunc(2 * listWidth / 3);
  mBorderView = ui::allocate<UIBorderView>();
  // The height of 1 is provisional; the real one is set below, once the table is inside and its
  // lower edge is known.
  mBorderView->initWithFrame(gfx::Rect(0, 0, w, 1), kBorderAnchorLeft, arrowFractionFor(mTimerID, gTimerCellCount));
  mBorderView->setUserInteractionEnabled(true);
  addSubview(mBorderView);

  const int c = MetronomeListRow::cornerCap(*mBorderView);
  const float cf = static_cast<float>(c);
  mTableView = MetronomeListRow::makeTable(cf, w - 2 * cf, mVisibleRowCount, mRowHeight, weakAs<ui::TableViewDataSource>(),
                                           weakAs<ui::TableViewDelegate>());
  mBorderView->addSubview(mTableView);

  // Shows only when the rows are pulled down past their top.
  const float tw = mTableView->bounds().size.width, rh = static_cast<float>(mRowHeight);
  mTipLabel = ui::make<ui::Label>(gfx::Rect(0, -rh, tw, rh));
  mTipLabel->setBackgroundColor(gfx::Color::clear());
  mTipLabel->setTextColor(gfx::Color::white());
  mTipLabel->setFont(gfx::Font::systemFont(11));
  mTipLabel->setTextAlignment(gfx::TextAlignment::Center);
  mTipLabel->setNumberOfLines(0);
  mTipLabel->setText(kTip);
  mTableView->addSubview(mTipLabel);

  gfx::Rect box = mBorderView->frame();
  // The lowest child edge plus one corner cap leaves the same margin below the table as at its
  // sides.
  box.size.height = static_cast<float>(getMaxYOfChildren() + c);
  mBorderView->setFrame(box);

  float rowMiddle = bounds().midY();
  if (auto cell = mParentCell.lock(); cell && cell->superview()) {
    // The cell's frame is in its superview's coordinates, so the conversion starts from there. A
    // cell that is gone or detached leaves the arrow at the popup's vertical middle.
    const gfx::Rect f = cell->frame();
    rowMiddle = cell->superview()->convertPointToView({f.midX(), f.midY()}, this).y;
  }
  mBorderView->setAnchorPosition({(listWidth - box.size.width) / 2, rowMiddle});
}

// Looks only at the border's direct children, so the tip, a child of the table, doesn't count. The
// first edge is taken as it is, which keeps a negative maximum from becoming 0.
std::int32_t TimerDurationListView::getMaxYOfChildren() const {
  float maxY = 0;
  bool any = false;
  for (const auto& child : mBorderView->subviews()) {
    maxY = any ? std::max(maxY, child->frame().maxY()) : child->frame().maxY();
    any = true;
  }
  return any ? static_cast<std::int32_t>(maxY) : 0;
}

int TimerDurationListView::tableViewNumberOfRowsInSection(ui::TableView&, int section) {
  return section == 0 ? getStringIntervalCount() : 0;
}

float TimerDurationListView::tableViewHeightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return static_cast<float>(mRowHeight);
}

std::shared_ptr<ui::TableViewCell> TimerDurationListView::tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                                         const ui::IndexPath& p) {
  if (p.section != 0 || p.row < 0 || p.row >= getStringIntervalCount()) return nullptr;
  static const std::string kCellID = "cellID";
  auto cell = std::dynamic_pointer_cast<CustomCell>(tableView.dequeueReusableCellWithIdentifier(kCellID));
  if (!cell) {
    cell = MetronomeListRow::make(kCellID, tableView.bounds().size.width, static_cast<float>(mRowHeight));
    cell->textLabel().setTextColor(gfx::Color::white());
    cell->textLabel().setBackgroundColor(gfx::Color::clear());
    cell->textLabel().setFont(gfx::Font::boldSystemFont(16));
  }
  // Set on every pass, since a reused cell still holds the text of its earlier row.
  cell->textLabel().setText(getStringIntervalFromIndex(p.row).value_or(""));
  return cell;
}

void TimerDurationListView::tableViewDidSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& p) {
  if (p.section != 0 || p.row < 0 || p.row >= getStringIntervalCount()) return;
  if (tableView.cellForRowAtIndexPath(p)) MetronomeListRow::clickIfSoundOn();
  // The delayed call holds the list weakly, so a waiting choice doesn't keep a closed popup alive.
  std::weak_ptr<ui::View> weak = weak_from_this();
  if (core::RunLoop* loop = core::RunLoop::main()) {
    mPendingChoice = loop->callAfter(kChoiceDelay, [weak, p] {
      if (auto self = std::dynamic_pointer_cast<TimerDurationListView>(weak.lock())) self->performWhenSelectUnit(p);
    });
  }
}

void TimerDurationListView::performWhenSelectUnit(const ui::IndexPath& p) {
  if (p.section != 0 || p.row < 0 || p.row >= getStringIntervalCount()) return;
  mTableView->deselectRowAtIndexPath(p, true);
  core::Dictionary answer;
  answer["timerID"] = core::Value(mTimerID);
  answer["timeInterval"] = core::Value(getIntervalFromIndex(p.row));
  report(core::Value(std::move(answer)));
}

void TimerDurationListView::touchesBegan(const ui::TouchSet& touches, const ui::Event&) {
  const ui::Touch* touch = touches.anyObject();
  // Touches on the table or its rows are ignored; only the veil itself or the border around the
  // table dismisses the list.
  if (!touch || (touch->view() != this && touch->view() != mBorderView.get())) return;
  report(core::Value());
}

void TimerDurationListView::report(const core::Value& answer) {
  auto delegate = mDelegate.lock();
  if (!delegate) return;
  // The cell takes the list away while it hears the answer.
  auto keep = shared_from_this();
  // Cancelled before the delegate hears anything, so a dismissal within 0.1 s of a tap isn't
  // followed by that tap's choice.
  mPendingChoice.cancel();
  delegate->timerDurationListView(*this, answer);
}
