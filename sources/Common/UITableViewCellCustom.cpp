// Settings rows: fonts, colours and background pictures by position.
#include "Common/UITableViewCellCustom.h"

#include "App/Dimens.h"
#include "Common/Extensions/ImageExtensions.h"
#include "Common/SettingsCellImages.h"
#include "Common/SettingsCellPosition.h"
#include "Platform/UI/ImageView.h"

namespace {

// Styles a settings row in two stages: initWithStyle sets what does not depend on the row's place
// (clear background, fonts, white text), and setPosition then picks the pictures for its place in
// the group. The pictures come from the shared gSettingsCellImages, and each use wraps one in a
// new image view. The check mark is separate and can be switched at any time, since it only
// replaces the accessory view.
std::shared_ptr<ui::ImageView> pictureView(const ui::StretchableImage& image) {
  auto v = ui::allocate<ui::ImageView>();
  v->initWithImage(image);
  return v;
}

}  // namespace

void UITableViewCellCustom::initWithStyle(ui::TableViewCellStyle style, const std::string& reuseIdentifier) {
  ui::TableViewCell::initWithStyle(style, reuseIdentifier);
  setBackgroundColor(gfx::Color::clear());
  const float size = static_cast<float>(dimenInt("TABLEVIEWCELL_FONT_SIZE"));
  textLabel().setTextColor(gfx::Color::white());
  textLabel().setFont(gfx::Font::systemFont(size));
  if (ui::Label* detail = detailTextLabel()) detail->setFont(gfx::Font::italicSystemFont(size));
}

void UITableViewCellCustom::setPosition(std::int32_t position, bool andEnableSelection) {
  mPosition = position;
  const SettingsCellSlots slots = settingsCellSlots(position);
  setBackgroundView(pictureView(gSettingsCellImages[static_cast<std::size_t>(slots.background)]));
  // A negative slot means there is no selected picture. It has to be ruled out before the cast to
  // size_t below, where -1 would become a huge index.
  const bool selectable = andEnableSelection && slots.selectedBackground >= 0;
  if (selectable) {
    setSelectedBackgroundView(pictureView(gSettingsCellImages[static_cast<std::size_t>(slots.selectedBackground)]));
    setSelectionStyle(ui::TableViewCellSelectionStyle::Gray);
  } else {
    // Clears what an earlier selectable position may have left on the same cell.
    setSelectedBackgroundView(nullptr);
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  }
  // Selected text stays as it is.
  setTextHighlightedColor(textLabel().textColor());
}

void UITableViewCellCustom::setCheckmark(bool checked) {
  if (!checked) {
    setAccessoryView(nullptr);
    return;
  }
  auto mark = ui::allocate<ui::ImageView>();
  mark->initWithImage(ui::StretchableImage(loadImageWithName("settings_check_mark.png")));
  setAccessoryView(mark);
}
