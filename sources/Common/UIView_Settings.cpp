// The settings page base: table, heights, header labels and rows.
#include "Common/UIView_Settings.h"

#include "App/Dimens.h"
#include "App/EventNames.h"
#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "App/SoundEffects.h"
#include "Common/Extensions/ImageExtensions.h"
#include "Common/SettingsCellPosition.h"
#include "Common/UILabel_VerticalAlignmentSupported.h"
#include "Platform/Core/Format.h"

namespace {
// Supplies what the settings pages have in common: the table, its heights, the row counts and the
// building of cells. A page fills sectionRows, builds the table through initSubviews and connects
// itself as delegate and data source; the table then asks back through the tableView methods. For
// each row a page tries dequeueCell first and calls makeCell or makeOpeningCell only when that
// gives nullptr. sectionRows is the shared state: it answers the row counts and also decides which
// background a new cell gets.
gfx::Color detailColor() { return gfx::Color::fromHex(kSettingsDetailColor).value_or(gfx::Color::white()); }
}  // namespace

void UIView_Settings::initWithFrame(const gfx::Rect& frame) {
  ui::View::initWithFrame(frame);
  setBackgroundPattern(loadImageWithName("settings_background.png"));
}

void UIView_Settings::initSubviews() {
  mSettingsTable = ui::allocate<ui::TableView>();
  // The zero frame is only a start; layoutSubviews gives the table its real size from the page's
  // bounds.
  mSettingsTable->initWithFrame(gfx::Rect::zero(), ui::TableViewStyle::Grouped);
  mSettingsTable->setBackgroundPattern(loadImageWithName("settings_background.png"));
  mSettingsTable->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
  mSettingsTable->setBackgroundView(nullptr);
  addSubview(mSettingsTable);
}

void UIView_Settings::layoutSubviews() {
  ui::View::layoutSubviews();
  // Rows run the table's full width here, so the table itself keeps off the page's edges.
  const float m = static_cast<float>(dimenInt("SLIDER_ROW_WITH_ICONS_HMARGIN") / 2);
  const gfx::Size s = bounds().size;
  // The margin comes off both sides: with m = 10 on a page 320 wide the table starts at 10 and is
  // 300 wide. A layout pass before initSubviews finds no table and does nothing here.
  if (mSettingsTable) mSettingsTable->setFrame({m, 0, s.width - 2 * m, s.height});
}

float UIView_Settings::tableViewHeightForHeaderInSection(ui::TableView&, int section) {
  const float h = static_cast<float>(dimenInt("TABLEVIEW_SECTION_HEADER_HEIGHT"));
  // The first header gets 10 more than the others: a dimension of 30 gives 40 for section 0 and 30
  // for the rest.
  return section == 0 ? h + 10 : h;
}

float UIView_Settings::tableViewHeightForFooterInSection(ui::TableView& tableView, int section) {
  // Only the last section has a footer, so with three sections just index 2 gets the height. The
  // count comes from the page's own numberOfSectionsInTableView.
  return section == numberOfSectionsInTableView(tableView) - 1
             ? static_cast<float>(dimenInt("TABLEVIEW_SECTION_FOOTER_HEIGHT"))
             : 0;
}

float UIView_Settings::getRowHeightWithIndexPath(const ui::IndexPath&) {
  // The index path is unused here; a page that needs rows of different heights overrides this
  // method, and tableViewHeightForRowAtIndexPath picks that up.
  return loadImageWithName("settings_list_item.png").size().height / 2;
}

void UIView_Settings::refreshData() {
  if (mSettingsTable) mSettingsTable->reloadData();
}

int UIView_Settings::tableViewNumberOfRowsInSection(ui::TableView&, int section) {
  // The negative test comes first because the cast would turn -1 into a huge number. Sections the
  // page has not filled in answer 0, as the array starts zeroed.
  if (section < 0 || static_cast<std::size_t>(section) >= kMaxSections) return 0;
  return sectionRows[static_cast<std::size_t>(section)];
}

float UIView_Settings::tableViewHeightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  return getRowHeightWithIndexPath(indexPath);
}

std::string UIView_Settings::cellIdentifier(const ui::IndexPath& p) {
  // Section 1, row 2 gives "cellID_1_2". As no two rows share an identifier, a reused cell already
  // carries its own title, arrow and background, and the page only has to refresh what can change.
  return core::format("cellID_%d_%d", p.section, p.row);
}

std::shared_ptr<ui::View> UIView_Settings::makeSectionHeader(const std::string& title) {
  auto label = ui::make<UILabel_VerticalAlignmentSupported>(gfx::Rect::zero());
  label->setBackgroundColor(gfx::Color::clear());
  label->setFont(gfx::Font::boldSystemFont(static_cast<float>(dimenInt("TABLEVIEWCELL_FONT_SIZE"))));
  label->setText(title);
  label->setTextColor(detailColor());
  label->setVerticalAlignment(UILabel_VerticalAlignmentSupported::kAlignBottom);
  label->setTextAlignment(gfx::TextAlignment::Left);
  label->setBottomMargin(dimenInt("SECTION_TITLE_LABEL_BOTTOM_MARGIN"));
  label->setLeftMargin(dimenInt("SECTION_TITLE_LABEL_LEFT_MARGIN"));
  return label;
}

std::shared_ptr<ui::ImageView> UIView_Settings::makeArrow() {
  auto arrow = ui::allocate<ui::ImageView>();
  arrow->initWithImage(ui::StretchableImage(loadImageWithName("settings_list_item_arrow.png")));
  return arrow;
}

bool UIView_Settings::isSoundEnabled() { return gGlobalInfo[kGeneralSoundEnable].boolValue(); }

void UIView_Settings::playClickIfSelectable(const ui::TableViewCell* cell) {
  // The selection style doubles as the mark of a row that reacts to taps, so a page that changes
  // the style also changes whether the row clicks. A null cell makes no sound.
  if (isSoundEnabled() && cell && cell->selectionStyle() != ui::TableViewCellSelectionStyle::None) playClickSound();
}

std::shared_ptr<UITableViewCellCustom> UIView_Settings::dequeueCell(ui::TableView& tableView,
                                                                    const ui::IndexPath& indexPath) {
  // The cast also gives nullptr for a cell of another class, so callers have one case to handle:
  // build a new cell.
  return std::dynamic_pointer_cast<UITableViewCellCustom>(
      tableView.dequeueReusableCellWithIdentifier(cellIdentifier(indexPath)));
}

std::shared_ptr<UITableViewCellCustom> UIView_Settings::makeCell(const ui::IndexPath& indexPath, bool selectable) {
  auto cell = ui::allocate<UITableViewCellCustom>();
  cell->initWithStyle(ui::TableViewCellStyle::Value1, cellIdentifier(indexPath));
  // Only a starting value: setPosition below sets the style again, to gray when the row is
  // selectable and its slot has a selected picture.
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  if (ui::Label* detail = cell->detailTextLabel()) detail->setTextColor(detailColor());
  // A section outside the array is treated as a group of one row. The count is read only while the
  // cell is built, so a page that changes sectionRows later has to call setPosition on cells it
  // reuses.
  const std::int32_t rows =
      indexPath.section >= 0 && static_cast<std::size_t>(indexPath.section) < kMaxSections
          ? sectionRows[static_cast<std::size_t>(indexPath.section)]
          : 1;
  cell->setPosition(settingsCellPosition(rows, indexPath.row), selectable);
  return cell;
}

std::shared_ptr<UITableViewCellCustom> UIView_Settings::makeOpeningCell(const ui::IndexPath& indexPath) {
  auto cell = makeCell(indexPath, true);
  cell->setAccessoryView(makeArrow());
  return cell;
}

void UIView_Settings::observeCloseUnitPicker() {
  // The handler holds a bare pointer to the page, so the subscription is kept in a member and must
  // not outlive it. refreshData is virtual, so a page's override runs.
  mCloseUnitPickerObserver = core::NotificationCenter::defaultCenter().addObserver(
      kNotifyCloseUnitPicker, [this](const core::Notification&) { refreshData(); });
}
