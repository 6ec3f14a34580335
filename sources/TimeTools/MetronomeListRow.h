// What the metronome's popups build alike: the list table and its rows (the popup-list cell with
// its normal and selected slices and a thin dark line at its foot), the check mark moving to a
// chosen row, the push buttons stacked down a box, the click and the veil touch.
#pragma once

#include <memory>
#include <string>

#include "Common/CustomCell.h"
#include "Common/UIBorderView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/Touch.h"

namespace MetronomeListRow {

// The box's corner cap as whole points.
int cornerCap(const UIBorderView& box);
// A plain, clear list without separators at (c, c) of the box, `rows` rows high.
std::shared_ptr<ui::TableView> makeTable(float c, float width, int rows, int rowHeight,
                                         std::weak_ptr<ui::TableViewDataSource> dataSource,
                                         std::weak_ptr<ui::TableViewDelegate> delegate);
// A new row for a table `tableWidth` wide with rows `rowHeight` high.
std::shared_ptr<CustomCell> make(const std::string& reuseIdentifier, float tableWidth, float rowHeight);
void setChecked(CustomCell& cell, bool checked);
// Visits every row: the chosen one clicks and gets the check mark, the others lose theirs.
void checkChosenRow(ui::TableView& tableView, int rowCount, int chosen);

// A button spanning the box's content width, `top` from the box's top; white title, dimmed while
// disabled.
std::shared_ptr<ui::Button> makeButton(const std::string& title, int tag, float top, const UIBorderView& box);
float buttonHeight();

// The click, when sound effects are on.
void clickIfSoundOn();
// A touch that landed on the popup itself (its veil), not on the box.
bool isVeilTouch(const ui::TouchSet& touches, const ui::View& popup);

}  // namespace MetronomeListRow
