// The setlist's save popup.
#include "TimeTools/SaveView.h"

#include <cmath>

#include "App/Dimens.h"
#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "App/SoundEffects.h"
#include "Common/Extensions/ImageExtensions.h"
#include "Common/UIView_Settings.h"
#include "Platform/UI/Touch.h"
#include "TimeTools/MetronomeSettings.h"
#include "TimeTools/Setlist.h"
#include "TimeTools/SetlistCodec.h"
#include "TimeTools/MetronomeListRow.h"
#include "TimeTools/SubdivisionListView.h"

namespace {

// An empty string counts as blank too, since the loop then finds nothing to object to.
bool isBlank(const std::string& s) {
  for (char c : s) {
    if (!(c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v')) return false;
  }
  return true;
}

}  // namespace

void SaveView::initWithFrame(const gfx::Rect& frame, int leftMargin, int rightMargin, gfx::Point anchorPoint) {
  BaseActionView::initWithFrame(frame, leftMargin, rightMargin, anchorPoint);
}

// The number is the entry count plus one, so with three saved entries the suggestion is "My Song
// 4".
std::string SaveView::defaultName() const { return "My Song " + std::to_string(Setlist::count() + 1); }

// Checks the whole proposed text, not just the typed part. Only printable ASCII, space to tilde,
// passes; any byte of a multi-byte UTF-8 character refuses the change, so one byte is one
// character in the length test below.
bool SaveView::acceptsNameChange(const std::string& current, const std::string& proposed) {
  for (char c : proposed) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u > 0x7e) return false;
  }
  // Once the current name has reached the limit, only a change that does not lengthen it passes,
  // so deleting and replacing characters still work.
  return current.size() < kMaxNameLength || proposed.size() <= current.size();
}

// Adds one line of text to the border view and returns it so that the caller can place the next
// one under it. `title` picks the detail colour over white, and a null `font` means the bold
// system font.
std::shared_ptr<ui::Label> SaveView::addLabel(const std::string& text, bool title, float x, float y, const char* font,
                                              float size) {
  auto label = ui::make<ui::Label>(gfx::Rect(x, y, 10, 10));
  label->setText(text);
  label->setFont(font ? gfx::Font(font, size) : gfx::Font::boldSystemFont(size));
  label->setTextColor(title ? gfx::Color::fromHex(kSettingsDetailColor).value_or(gfx::Color::white()) : gfx::Color::white());
  label->setBackgroundColor(gfx::Color::clear());
  label->setUserInteractionEnabled(false);
  // The 10 by 10 frame was a placeholder. Fitting has to follow the text and font, because the
  // callers stack the next row at this label's bottom edge.
  label->sizeToFit();
  mBorderView->addSubview(label);
  return label;
}

// Builds the popup from top to bottom. Each row takes its y from the bottom edge of the one
// before, so the rows must be created in this order, and a change in one height moves everything
// below it.
void SaveView::initSubviewsOfBorderView() {
  const int c = MetronomeListRow::cornerCap(*mBorderView);
  const float cf = static_cast<float>(c);
  // Values sit half a cap further in than their titles, in whole units: a cap of 15 gives 15 + 7 =
  // 22.
  const float indent = cf + static_cast<float>(c / 2);
  const float width = mBorderView->bounds().size.width - 2 * cf;

  mNameLabel = addLabel("Setlist name: ", true, cf, cf);

  // The edit box: its picture stretched about its middle third to the content width by a button's height.
  const gfx::Image box = loadImageWithName("settings_editbox.png");
  const gfx::Size boxSize = box.size();
  const float boxHeight = MetronomeListRow::buttonHeight();
  // Thirds are cut to whole numbers and the middle takes the remainder: a picture 32 wide has caps
  // of 10 and a middle of 12.
  const NinePatchSizes caps{std::trunc(boxSize.width / 3), std::trunc(boxSize.height / 3), std::trunc(boxSize.width / 3),
                            std::trunc(boxSize.height / 3)};
  mTextBackground = ui::allocate<ui::ImageView>();
  mTextBackground->initWithImage(ui::StretchableImage(createBitmapFromBitmap(box, caps, {width, boxHeight})));
  mTextBackground->setFrame(gfx::Rect(cf, mNameLabel->frame().maxY(), width, boxHeight));
  // The text field and the clear button are children of this picture, so it has to let touches in.
  mTextBackground->setUserInteractionEnabled(true);
  mBorderView->addSubview(mTextBackground);

  const gfx::Image clear = loadImageWithName("settings_button_clear.png");
  const gfx::Size clearSize = clear.size();
  // Only the size counts here; the origin is set further down. One cap of the content width is
  // left over beside the field and the clear button.
  mTextField = ui::make<UICustomTextField>(gfx::Rect(0, 0, width - cf - clearSize.width, clearSize.height));
  mTextField->setFont(gfx::Font::boldSystemFont(13));
  // The kit's edit box is a light field: white letters would vanish on it.
  mTextField->setTextColor(gfx::Color(0.1f, 0.12f, 0.15f, 1));
  mTextField->setTextAlignment(gfx::TextAlignment::Left);
  mTextField->setText(defaultName());
  mTextField->shouldChangeText = [](ui::TextField& field, const std::string& proposed) {
    return acceptsNameChange(field.text(), proposed);
  };
  mTextField->shouldReturn = [](ui::TextField&) { return true; };
  // Runs whenever editing ends, including when a button press takes the focus away, and puts a
  // name back if the field was left blank.
  mTextField->addTarget(this, &SaveView::textFieldDidEndEditing, ui::ControlEvent::EditingDidEnd);
  // Centred in the edit box with the clear button on its right.
  const float fieldX = std::trunc((width - (mTextField->bounds().size.width + clearSize.width)) / 2);
  const float fieldY = std::trunc((boxHeight - clearSize.height) / 2);
  // The field and button together are one cap narrower than the box, so centring leaves half a cap
  // on the left: 7 for a cap of 15.
  mTextField->setFrame(gfx::Rect(fieldX, fieldY, mTextField->bounds().size.width, clearSize.height));
  mTextBackground->addSubview(mTextField);
  mClearButton = ui::make<ui::Button>(gfx::Rect(mTextField->frame().maxX(), fieldY, clearSize.width, clearSize.height));
  mClearButton->setImage(clear, ui::ControlStates::Normal);
  mClearButton->addTarget(this, &SaveView::refresh, ui::ControlEvent::TouchUpInside);
  mTextBackground->addSubview(mClearButton);

  mTitleBPM = addLabel("Tempo: ", true, cf, mTextBackground->frame().maxY());
  mBPMDisplay = addLabel(std::to_string(MetronomeSettings::bpm()) + " BPM", false, indent, mTitleBPM->frame().maxY());
  mTitleMeter = addLabel("Time signature: ", true, cf, mBPMDisplay->frame().maxY());
  mMeterDisplay = addLabel(std::to_string(MetronomeSettings::meter()) + "/" + std::to_string(MetronomeSettings::noteValue()),
                           false, indent, mTitleMeter->frame().maxY());
  mTitleSubdivision = addLabel("Subdivision: ", true, cf, mMeterDisplay->frame().maxY());
  const auto& glyphs = SubdivisionListView::subdivisionList();
  // The setting counts from 1 and the list from 0, hence the minus one: subdivision 1 shows entry
  // 0. The index relies on the setting lying between 1 and the list's size. The "MusiSync" face
  // turns the entry's letters into note figures.
  mSubdivisionDisplay = addLabel(glyphs[static_cast<std::size_t>(MetronomeSettings::subdivision() - 1)], false, indent,
                                 mTitleSubdivision->frame().maxY(), "MusiSync", 17);

  float top = mSubdivisionDisplay->frame().maxY() + cf;
  const float space = static_cast<float>(dimenInt("ACTION_VIEW_SPACE_BTW_BUTTONS"));
  const char* titles[] = {"Save", "Cancel"};
  for (int i = 0; i < 2; ++i) {
    // Tags start at 1, Save first and Cancel second. The click handler tells them apart by tag
    // alone, so reordering the titles must keep Save on `kSaveTag`.
    auto button = MetronomeListRow::makeButton(titles[i], i + 1, top, *mBorderView);
    button->addTarget(this, &SaveView::onClick, ui::ControlEvent::TouchUpInside);
    mBorderView->addSubview(button);
    mButtons[static_cast<std::size_t>(i)] = button;
    top = button->frame().maxY() + space;
  }
  BaseActionView::initSubviewsOfBorderView();
}

void SaveView::onClick(ui::Control& button) {
  // Ending the edit first applies the blank-name rule to what is saved.
  mTextField->resignFirstResponder();
  // Cancel differs from Save only in skipping this step; both go on to the click sound and the
  // report. The report stays last because the delegate may let go of the popup.
  if (button.tag() == kSaveTag) saveToFile();
  MetronomeListRow::clickIfSoundOn();
  report(false);
}

// Empties the name and puts the cursor in the field. If nothing is typed before editing ends, the
// default name returns.
void SaveView::refresh() {
  mTextField->setText("");
  mTextField->setPlaceholder("");
  mTextField->becomeFirstResponder();
  MetronomeListRow::clickIfSoundOn();
}

// Stores the tempo, meter, note value and subdivision as the settings hold them at this moment,
// not the texts of the labels, which were filled when the popup was laid out.
void SaveView::saveToFile() {
  std::string name = mTextField->text();
  // Covers a field that is still empty after the edit has ended. The count is read before the
  // append, so with four entries this is "Noname 5".
  if (name.empty()) name = "Noname " + std::to_string(Setlist::count() + 1);
  Setlist::append(SetlistCodec::format(name, MetronomeSettings::bpm(), std::to_string(MetronomeSettings::meter()),
                                       std::to_string(MetronomeSettings::noteValue()),
                                       std::to_string(MetronomeSettings::subdivision())));
  // Follows the append so that the new entry is part of what is saved.
  Setlist::save();
}

void SaveView::textFieldDidEndEditing() {
  if (isBlank(mTextField->text())) mTextField->setText(defaultName());
}

// A touch on the veil acts like Cancel, closing without storing anything; other touches are
// ignored.
void SaveView::touchesBegan(const ui::TouchSet& touches, const ui::Event&) {
  if (!MetronomeListRow::isVeilTouch(touches, *this)) return;
  MetronomeListRow::clickIfSoundOn();
  report(false);
}

void SaveView::report(bool changed) {
  auto delegate = mDelegate.lock();
  if (!delegate) return;
  // The delegate may drop its last reference to the popup during the call. This one keeps the
  // object alive until the call returns, and it requires the popup to be owned by a shared
  // pointer.
  auto keep = shared_from_this();
  delegate->saveView(*this, changed);
}
