// The metronome popups' shared pieces.
#include "TimeTools/MetronomeListRow.h"

#include <cmath>

#include "App/Dimens.h"
#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "App/SoundEffects.h"
#include "Common/Extensions/ImageExtensions.h"
#include "Platform/UI/ImageView.h"

namespace MetronomeListRow {

// Builds the tables, cells and buttons that the metronome popups share, and handles their check
// marks, click sound and veil test. Nothing is kept between calls; the functions work from their
// arguments, the button picture and the global settings. A popup passes its corner cap to
// makeTable, while makeButton works out the same cap itself, so both line up inside the box.
int cornerCap(const UIBorderView& box) {
  const float c = box.getCornerCapSize();
  // The comparison is false for NaN and infinity, which therefore give 0; converting them to int
  // would be undefined. A cap of 8.7 becomes 8.
  return std::fabs(c) < 1e6f ? static_cast<int>(c) : 0;
}

std::shared_ptr<ui::TableView> makeTable(float c, float width, int rows, int rowHeight,
                                         std::weak_ptr<ui::TableViewDataSource> dataSource,
                                         std::weak_ptr<ui::TableViewDelegate> delegate) {
  auto table = ui::make<ui::TableView>(gfx::Rect(c, c, width, static_cast<float>(rows * rowHeight)), ui::TableViewStyle::Plain);
  table->setBackgroundColor(gfx::Color::clear());
  table->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
  table->setRowHeight(static_cast<float>(rowHeight));
  table->setDataSource(std::move(dataSource));
  table->setDelegate(std::move(delegate));
  // Last, once the data source and row height are in place. The caller's own rows must be ready
  // before makeTable is called.
  table->reloadData();
  return table;
}

std::shared_ptr<CustomCell> make(const std::string& reuseIdentifier, float tableWidth, float rowHeight) {
  auto cell = ui::allocate<CustomCell>();
  cell->initWithStyle(ui::TableViewCellStyle::Default, reuseIdentifier);
  cell->setBackgroundColor(gfx::Color::clear());
  if (CellBackgroundView* b = cell->cellBackground()) b->setPosition(4);
  if (CellBackgroundView* b = cell->selectedCellBackground()) b->setPosition(5);
  auto line = ui::allocate<ui::ImageView>();
  line->initWithImage(ui::StretchableImage(createImage({tableWidth, 1}, gfx::Color(0.188f, 0.188f, 0.188f, 1))));
  // The dividing line takes the row's bottom point: y 43 in a row 44 high.
  line->setFrame(gfx::Rect(0, rowHeight - 1, tableWidth, 1));
  line->setUserInteractionEnabled(false);
  cell->addSubview(line);
  return cell;
}

void setChecked(CustomCell& cell, bool checked) {
  if (checked) cell.setCheckMark();
  else cell.setUnCheck();
}

void checkChosenRow(ui::TableView& tableView, int rowCount, int chosen) {
  // Goes through all the rows so that the one checked before loses its mark. A row without a cell
  // is skipped.
  for (int row = 0; row < rowCount; ++row) {
    auto* cell = dynamic_cast<CustomCell*>(tableView.cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0)));
    // Stands before the cell test, so the click is heard even if the chosen row has no cell.
    if (row == chosen) clickIfSoundOn();
    if (cell) setChecked(*cell, row == chosen);
  }
}

// Reads the same picture as makeButton, so the two heights agree.
float buttonHeight() { return loadImageWithName("button_general.png").size().height; }

std::shared_ptr<ui::Button> makeButton(const std::string& title, int tag, float top, const UIBorderView& box) {
  const int c = cornerCap(box);
  const gfx::Image picture = loadImageWithName("button_general.png");
  const gfx::Size size = picture.size();
  const float width = box.bounds().size.width - 2.0f * static_cast<float>(c);
  auto button = ui::make<ui::Button>(gfx::Rect(static_cast<float>(c), top, width, size.height));
  button->setTag(tag);
  // The caps are half the picture cut to a whole point: 41 gives 20.
  button->setBackgroundImage(ui::StretchableImage(picture, std::trunc(size.width / 2), std::trunc(size.height / 2)),
                             ui::ControlStates::Normal);
  button->setTitle(title, ui::ControlStates::Normal);
  button->setTitleColor(gfx::Color::white(), ui::ControlStates::Normal);
  button->setTitleColor(gfx::Color(1, 1, 1, 0.75f), ui::ControlStates::Disabled);
  button->titleLabel().setFont(gfx::Font::boldSystemFont(static_cast<float>(dimenInt("ACTION_VIEW_FONT_SIZE"))));
  return button;
}

void clickIfSoundOn() {
  if (gGlobalInfo[kGeneralSoundEnable].boolValue()) playClickSound();
}

bool isVeilTouch(const ui::TouchSet& touches, const ui::View& popup) {
  const ui::Touch* touch = touches.anyObject();
  // An empty set gives false, and so does a touch on one of the popup's subviews, because only the
  // popup view itself counts as the veil.
  return touch && touch->view() == &popup;
}

}  // namespace MetronomeListRow
