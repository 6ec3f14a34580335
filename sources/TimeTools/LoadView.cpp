// The setlist's load popup.
#include "TimeTools/LoadView.h"

#include <cmath>

#include "App/Dimens.h"
#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "App/SoundEffects.h"
#include "Common/CustomCell.h"
#include "Platform/UI/Touch.h"
#include "TimeTools/MetronomeListRow.h"
#include "TimeTools/Setlist.h"
#include "TimeTools/SubdivisionListView.h"

namespace {

// Shows the setlist in a table above Delete, Load and Cancel, which act on one shared row index,
// mRowSelect. initInfo sets that index from the current settings, a row tap moves it, and a
// deletion pulls it back into range. Loading writes four settings, saves them and reports true to
// the delegate; Cancel and a touch on the veil report false. Deleting asks for confirmation first,
// saves the shortened setlist and leaves the popup open without a report.
constexpr int kNameTag = 1;
constexpr int kDetailTag = 2;
constexpr int kGlyphTag = 3;
// A list element the metronome cannot play as written shows at this alpha.
constexpr float kDimmedAlpha = 0.4f;

std::shared_ptr<ui::Label> rowLabel(int tag, const gfx::Font& font, gfx::Color color, float height) {
  auto label = ui::make<ui::Label>(gfx::Rect(0, 0, 10, height));
  label->setTag(tag);
  label->setFont(font);
  label->setTextColor(color);
  label->setBackgroundColor(gfx::Color::clear());
  label->setUserInteractionEnabled(false);
  return label;
}

}  // namespace

void LoadView::initWithFrame(const gfx::Rect& frame, int leftMargin, int rightMargin, gfx::Point anchorPoint) {
  // Comes first because initSubviewsOfBorderView reads the row count, the row height and the
  // selection that initInfo sets.
  initInfo();
  BaseActionView::initWithFrame(frame, leftMargin, rightMargin, anchorPoint);
}

void LoadView::initInfo() {
  mVisibleRowCount = 5;
  mRowHeight = dimenInt("GENERAL_TABLEVIEW_ROW_HEIGHT");
  mRowSelect = currentPresetIndex();
  // Drops a delegate set earlier, so setDelegate has to be called after initWithFrame.
  mDelegate.reset();
}

int LoadView::currentPresetIndex() const { return Setlist::currentPresetIndex(); }

void LoadView::initSubviewsOfBorderView() {
  const int c = MetronomeListRow::cornerCap(*mBorderView);
  // The corner cap is taken off on both sides: a box 300 wide with a cap of 10 gives a table 280
  // wide starting at x 10.
  const float width = mBorderView->bounds().size.width - 2.0f * static_cast<float>(c);
  mTableView = MetronomeListRow::makeTable(static_cast<float>(c), width, mVisibleRowCount, mRowHeight,
                                           weakAs<ui::TableViewDataSource>(), weakAs<ui::TableViewDelegate>());
  showSelection();
  mBorderView->addSubview(mTableView);

  const char* titles[] = {"Delete", "Load", "Cancel"};
  float top = mTableView->frame().maxY() + static_cast<float>(c);
  const float space = static_cast<float>(dimenInt("ACTION_VIEW_SPACE_BTW_BUTTONS"));
  // Button i gets tag i + 1, so the titles must stay in the order of kDeleteTag, kLoadTag and
  // kCancelTag; onClick and updateButtonState both rely on it.
  for (int i = 0; i < 3; ++i) {
    auto button = MetronomeListRow::makeButton(titles[i], i + 1, top, *mBorderView);
    button->addTarget(this, &LoadView::onClick, ui::ControlEvent::TouchUpInside);
    mBorderView->addSubview(button);
    mButtons[static_cast<std::size_t>(i)] = button;
    top = button->frame().maxY() + space;
  }

  mNoticeLabel = ui::make<ui::Label>(gfx::Rect(0, 0, 10, 10));
  mNoticeLabel->setText("Setlist empty");
  mNoticeLabel->setTextColor(gfx::Color::white());
  mNoticeLabel->setBackgroundColor(gfx::Color::clear());
  mNoticeLabel->setFont(gfx::Font::systemFont(static_cast<float>(dimenInt("ACTION_VIEW_FONT_SIZE"))));
  mNoticeLabel->setTextAlignment(gfx::TextAlignment::Center);
  // Sized to its text before it is centred, so that the centring uses the final frame and not the
  // 10 by 10 one it starts with.
  mNoticeLabel->sizeToFit();
  mNoticeLabel->setCenter(mTableView->center());
  mNoticeLabel->setHidden(Setlist::count() != 0);
  mNoticeLabel->setUserInteractionEnabled(false);
  mBorderView->addSubview(mNoticeLabel);

  updateButtonState();
  BaseActionView::initSubviewsOfBorderView();
}

void LoadView::showSelection() {
  // An index of -1, or one beyond the end, leaves the table's selection alone; with an empty
  // setlist no index passes.
  if (mRowSelect >= 0 && mRowSelect < Setlist::count()) {
    mTableView->selectRowAtIndexPath(ui::IndexPath::forRow(mRowSelect, 0), false, ui::TableViewScrollPosition::None);
  }
}

// Works the buttons out afresh from mRowSelect and the setlist, so it has to run after a change to
// either. With -1 both Delete and Load go off; an entry that is listed but not playable turns off
// Load alone.
void LoadView::updateButtonState() {
  const bool inList = mRowSelect >= 0 && mRowSelect < Setlist::count();
  const auto preset = Setlist::presetAt(mRowSelect);
  if (mButtons[0]) mButtons[0]->setEnabled(inList);
  // Only a preset the metronome plays as written is loaded; any row can be deleted.
  if (mButtons[1]) mButtons[1]->setEnabled(inList && preset && preset->isPlayable());
  if (mButtons[2]) mButtons[2]->setEnabled(true);
}

int LoadView::tableViewNumberOfRowsInSection(ui::TableView&, int section) { return section == 0 ? Setlist::count() : 0; }

float LoadView::tableViewHeightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return static_cast<float>(mRowHeight);
}

std::shared_ptr<ui::TableViewCell> LoadView::tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                            const ui::IndexPath& p) {
  if (p.row < 0 || p.row >= Setlist::count()) return nullptr;
  auto cell = std::dynamic_pointer_cast<CustomCell>(tableView.dequeueReusableCellWithIdentifier("Cell"));
  const float h = static_cast<float>(mRowHeight);
  // The three labels are added once, when the cell is made. A reused cell already has them, and
  // they are found again by tag below.
  if (!cell) {
    cell = MetronomeListRow::make("Cell", tableView.bounds().size.width, h);
    cell->contentView().addSubview(rowLabel(kNameTag, gfx::Font::boldSystemFont(13), gfx::Color::fromHex("99c0ff").value_or(gfx::Color::white()), h));
    auto detail = rowLabel(kDetailTag, gfx::Font::systemFont(13), gfx::Color::white(), h);
    detail->setTextAlignment(gfx::TextAlignment::Right);
    cell->contentView().addSubview(detail);
    cell->contentView().addSubview(rowLabel(kGlyphTag, gfx::Font("MusiSync", 17), gfx::Color::white(), h));
  }
  auto* name = dynamic_cast<ui::Label*>(cell->viewWithTag(kNameTag));
  auto* detail = dynamic_cast<ui::Label*>(cell->viewWithTag(kDetailTag));
  auto* glyph = dynamic_cast<ui::Label*>(cell->viewWithTag(kGlyphTag));
  if (!name || !detail || !glyph) return cell;

  const auto preset = Setlist::presetAt(p.row);
  const bool playable = preset && preset->isPlayable();
  // A foreign element shows as it stands, dimmed; it can still be selected and deleted.
  name->setText(preset ? preset->name : Setlist::presetList()[static_cast<std::size_t>(p.row)].stringValue());
  detail->setText(preset ? preset->bpm + " BPM, " + preset->meter + "/" + preset->noteValue + ", " : "");
  const auto& glyphs = SubdivisionListView::subdivisionList();
  const int sub = preset ? preset->subdivisionValue() : 0;
  // Subdivisions 1 to 4 map to list entries 0 to 3, so 3 takes glyphs[2]; 0 or a value above 4
  // shows no glyph instead of indexing outside the list.
  glyph->setText(sub >= 1 && sub <= 4 ? glyphs[static_cast<std::size_t>(sub - 1)] : "");

  const float tableWidth = tableView.bounds().size.width;
  // Rounds the text width up to a whole point: 12.3 becomes 13, while 12 stays 12. The glyph's
  // text must be set before this, since the width is measured from it.
  const float glyphWidth = std::floor(glyph->font().measure(glyph->text()).width + 0.999f);
  glyph->setFrame(gfx::Rect(tableWidth - 5 - glyphWidth, 0, glyphWidth, h));
  // The detail label ends where the glyph begins. In a table 300 wide with a glyph of 13, the
  // glyph starts at 282 and the detail runs from 32 to 282.
  detail->setFrame(gfx::Rect(glyph->frame().origin.x - 250, 0, 250, h));
  name->setFrame(gfx::Rect(5, 0, 180, h));
  // Set on every pass, not just for dimmed rows, because a reused cell may still carry the alpha
  // of another row.
  cell->contentView().setAlpha(playable ? 1.0f : kDimmedAlpha);
  return cell;
}

void LoadView::tableViewDidSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& p) {
  if (p.row < 0 || p.row >= Setlist::count()) return;
  mRowSelect = p.row;
  tableView.selectRowAtIndexPath(p, false, ui::TableViewScrollPosition::None);
  updateButtonState();
  MetronomeListRow::clickIfSoundOn();
}

void LoadView::onClick(ui::Control& button) {
  MetronomeListRow::clickIfSoundOn();
  switch (button.tag()) {
    case kLoadTag:
      loadPreset();
      break;
    case kDeleteTag:
      showAlert();
      break;
    // Cancel lands here, as would a tag that is neither Load nor Delete.
    default:
      report(false);
      break;
  }
}

void LoadView::loadPreset() {
  const auto preset = Setlist::presetAt(mRowSelect);
  // Repeats the test behind the Load button, so a direct call with no selection or an unplayable
  // preset changes no setting and sends no report.
  if (!preset || !preset->isPlayable()) return;
  // As they stand in the preset: the readers take their integer value.
  gGlobalInfo.set(kSettingMetronomeBPM, preset->bpm);
  gGlobalInfo.set(kSettingMetronomeMeter, preset->meter);
  gGlobalInfo.set(kSettingMetronomeSubBeat, preset->noteValue);
  gGlobalInfo.set(kSettingMetronomeSubdivision, preset->subdivision);
  saveGlobalInfoOnly();
  // Reported after the save, so the delegate finds the new values already in the settings.
  report(true);
}

void LoadView::showAlert() {
  // One confirmation at a time: a second Delete tap is ignored until alertView clears the pointer.
  if (mAlertView) return;
  mAlertView = std::make_shared<CustomAlertView>();
  mAlertView->initWithMessage(kDeleteMessage, {"OK", "Cancel"});
  mAlertView->setDelegate(weakAs<CustomAlertViewDelegate>());
  mAlertView->show();
}

void LoadView::alertView(CustomAlertView&, std::int32_t didDismissWithButtonIndex) {
  // Index 0 is "OK", the first title passed in showAlert; another index leaves the setlist as it
  // is.
  if (didDismissWithButtonIndex == 0) delItem();
  mAlertView.reset();
}

void LoadView::delItem() {
  if (Setlist::removeAt(mRowSelect)) {
    // Deleting the last of five rows moves the selection from 4 to 3, and deleting the only row
    // moves it to -1. Elsewhere the index stays, so the preset that followed becomes the selected
    // one.
    if (mRowSelect >= Setlist::count()) mRowSelect = Setlist::count() - 1;
    // The table takes in the new row count before a row is selected in it.
    mTableView->reloadData();
    showSelection();
    Setlist::save();
  }
  mNoticeLabel->setHidden(Setlist::count() != 0);
  updateButtonState();
}

void LoadView::touchesBegan(const ui::TouchSet& touches, const ui::Event&) {
  if (!MetronomeListRow::isVeilTouch(touches, *this)) return;
  MetronomeListRow::clickIfSoundOn();
  report(false);
}

void LoadView::report(bool changed) {
  auto delegate = mDelegate.lock();
  if (!delegate) return;
  // Holds the popup alive through the call, in case the delegate lets go of its last other owner.
  auto keep = shared_from_this();
  delegate->loadView(*this, changed);
}
