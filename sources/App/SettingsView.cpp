// The root settings list.
#include "App/SettingsView.h"

#include "App/Dimens.h"
#include "App/EventNames.h"
#include "App/ShellSettingsPages.h"
#include "App/ToolRegistry.h"
#include "Common/Extensions/ImageExtensions.h"

namespace {

// Shows a fixed table of titles and page classes as three sections, and turns a tap into a
// notification that asks for the page. An index path is first mapped to a position in that table,
// and titles, classes and availability all follow from it. Opening is left to the observer of the
// notification, SettingsViewController, which also asks this view for the class and title of the
// page to land on.
struct Row {
  const char* title;
  const char* className;
};

// The order is binding: entry 0 is "General", entries 1 to 12 follow the tool indices, and the
// last is "About". Moving an instrument here alone would pair its title with another tool and
// icon.
constexpr Row kRows[] = {
    {"General", "GeneralSettingsView"},       {"Protractor", "ProtractorSettingsView"},
    {"Ruler", "RulerSettingsView"},           {"Spirit Level", "SpiritLevelSettingsView"},
    {"Surface Level", "SurfaceLevelSettingsView"}, {"Plumb Bob", "PlumbBobSettingsView"},
    {"Seismometer", "SeismometerSettingsView"}, {"Stopwatch", "StopWatchSettingsView"},
    {"Timers", "TimerSettingsView"},          {"Metronome", "MetronomeSettingsView"},
    {"Decibel", "DecibelSettingsView"},       {"Teslameter", "TeslameterSettingsView"},
    {"Compass", "CompassSettingsView"},       {"About", "AboutView"},
};
// Must equal both the number of rows above and the number of icons in the sheet, since it sets the
// width of one icon.
constexpr std::int32_t kIconCount = 14;

}  // namespace

void SettingsView::initWithFrame(const gfx::Rect& frame) {
  UIView_Settings::initWithFrame(frame);
  mToolCount = 12;
  // The row counts are set before the subviews are made and the table gets its data source, so the
  // table does not ask for rows that are not counted yet.
  sectionRows[0] = 1;
  sectionRows[1] = mToolCount;
  sectionRows[2] = 1;
  observeCloseUnitPicker();
  initSubviews();
  mSettingsTable->setDataSource(weakAs<ui::TableViewDataSource>());
  mSettingsTable->setDelegate(weakAs<ui::TableViewDelegate>());
}

std::int32_t SettingsView::flatIndex(const ui::IndexPath& p) const {
  if (p.section < 0 || p.section > 2 || p.row < 0 || p.row >= sectionRows[static_cast<std::size_t>(p.section)]) {
    return -1;
  }
  // With 12 tools the sections start at 0, 1 and 13: section 1, row 11 gives 1 + 11 = 12,
  // "Compass", and section 2, row 0 gives 13, "About".
  const std::int32_t offsets[3] = {0, 1, mToolCount + 1};
  return offsets[p.section] + p.row;
}

std::string SettingsView::classFromIndex(const ui::IndexPath& p) const {
  const std::int32_t i = flatIndex(p);
  return i < 0 ? std::string() : std::string(kRows[i].className);
}

std::string SettingsView::titleFromIndex(const ui::IndexPath& p) const {
  const std::int32_t i = flatIndex(p);
  return i < 0 ? std::string() : std::string(kRows[i].title);
}

bool SettingsView::isRowAvailable(const ui::IndexPath& p) const {
  const std::string className = classFromIndex(p);
  if (className.empty() || !shellSettingsPages().has(className)) return false;
  // In section 1 the row number is the tool index, so an instrument needs both its page and its
  // tool. "General" and "About" need only the page.
  return p.section != 1 || ToolRegistry::shared().has(p.row);
}

std::int32_t SettingsView::iconColumn(const ui::IndexPath& p) {
  if (p.section == 0) return 0;
  if (p.section == 2) return kIconCount - 1;
  // Column 0 belongs to "General", so tool 0 takes column 1 and tool 11 column 12.
  return p.row + 1;
}

float SettingsView::tableViewHeightForHeaderInSection(ui::TableView&, int) {
  return dimenFloat("TABLEVIEW_SECTION_HEADER_NO_TITLE_HEIGHT");
}

std::shared_ptr<ui::View> SettingsView::tableViewViewForHeaderInSection(ui::TableView&, int) {
  return makeSectionHeader("");
}

std::shared_ptr<ui::View> SettingsView::tableViewViewForFooterInSection(ui::TableView& tableView, int section) {
  if (section != 2) return nullptr;
  auto footer = ui::make<ui::View>(gfx::Rect{0, 0, tableView.bounds().size.width, 10});
  footer->setBackgroundColor(gfx::Color::clear());
  return footer;
}

void SettingsView::updateAvailability(UITableViewCellCustom& cell, const ui::IndexPath& p) {
  // A page that cannot open is not offered: no arrow, no selection, dimmed.
  const bool available = isRowAvailable(p);
  cell.setPosition(settingsCellPosition(sectionRows[static_cast<std::size_t>(p.section)], p.row), available);
  cell.setAccessoryView(available ? makeArrow() : nullptr);
  cell.textLabel().setTextColor(available ? gfx::Color::white() : gfx::Color::gray(0.55f));
  cell.imageView().setAlpha(available ? 1.0f : 0.45f);
}

std::shared_ptr<ui::TableViewCell> SettingsView::tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                                const ui::IndexPath& p) {
  auto cell = dequeueCell(tableView, p);
  // Title and icon are set only on a new cell, so a dequeued cell is taken to be the one made for
  // this row.
  if (!cell) {
    cell = makeOpeningCell(p);
    cell->textLabel().setText(titleFromIndex(p));
    const gfx::Image sheet = loadImageWithName("settings_icon_tools.png");
    if (!sheet.isNull()) {
      const float w = sheet.size().width / kIconCount;
      // A sheet 420 wide gives icons 30 wide; column 12 then starts at 360.
      const gfx::Image icon =
          imageInRect(sheet, {w * static_cast<float>(iconColumn(p)), 0, w, sheet.size().height});
      cell->imageView().setImage(ui::StretchableImage(icon));
    }
  }
  // Done for reused cells too, because registrations may have changed since the cell was made.
  // Both outcomes set every property, so no old look remains.
  updateAvailability(*cell, p);
  return cell;
}

void SettingsView::tableViewDidSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& p) {
  playClickIfSelectable(tableView.cellForRowAtIndexPath(p));
  tableView.deselectRowAtIndexPath(p, true);
  // Checked again here because a tap can arrive for a dimmed row; it is deselected but posts
  // nothing.
  if (!isRowAvailable(p)) return;
  core::Dictionary d;
  d["class"] = core::Value(classFromIndex(p));
  d["title"] = core::Value(titleFromIndex(p));
  d["indexPath"] = core::Value(core::Array{core::Value(p.section), core::Value(p.row)});
  core::NotificationCenter::defaultCenter().post(kNotifyOpenSettings, core::Value(std::move(d)));
}
