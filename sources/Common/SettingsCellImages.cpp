// Drawing the shared row pictures from their source bands.
#include "Common/SettingsCellImages.h"

#include <cmath>

#include "Common/Extensions/ImageExtensions.h"

// Builds the row backgrounds by cutting source pictures into three bands and joining them again
// according to a row's place in its group. Loading fills slots 0 to 7 in pairs from the list item
// picture and slots 8 and 9 from the edit box picture; a missing picture leaves its slots
// untouched. Releasing empties the slots but keeps the array, so loading can fill it again.
std::array<ui::StretchableImage, kSettingsCellImageCount> gSettingsCellImages;

namespace {

// The separator to the next row: 7 points in from each side, one point high at the bottom.
constexpr float kSeparatorInset = 7;
const gfx::Color kSeparatorColor = gfx::Color::fromRGBA8(64, 64, 64);

bool opensGroup(std::int32_t v) {
  return v == kCellVariantFirst || v == kCellVariantSingle || v == kCellVariantEditBox || v == kCellVariantTallEditBox;
}
// A range test, so it depends on the numeric order of the variant constants.
bool closesGroup(std::int32_t v) { return v >= kCellVariantLast && v <= kCellVariantTallEditBox; }

}  // namespace

// Rows with a neighbour are made shorter: a source 45 high gives 43 for a first or last row and 41
// for a middle one, while other variants keep 45.
std::int32_t cellBackgroundImageHeight(std::int32_t variant, float sourceHeight, std::int32_t heightFactor) {
  std::int32_t h = static_cast<std::int32_t>(static_cast<float>(heightFactor) * sourceHeight);
  if (variant == kCellVariantFirst || variant == kCellVariantLast) h -= 2;
  if (variant == kCellVariantMiddle) h -= 4;
  return h;
}

ui::StretchableImage createCellBackgroundImage(std::int32_t variant, const gfx::Image& source,
                                               std::int32_t heightFactor, bool separator) {
  if (source.isNull()) return {};
  const float sw = source.size().width, sh = source.size().height;
  const float W = static_cast<float>(static_cast<std::int32_t>(sw));
  const float H = static_cast<float>(cellBackgroundImageHeight(variant, sh, heightFactor));
  // A third of the source, rounded to whole points so the cuts stay sharp: 45 gives bands of 15
  // starting at 0, 15 and 30.
  const float b = std::round(sh / 3);
  const gfx::Image top = imageInRect(source, {0, 0, sw, b});
  const gfx::Image middle = imageInRect(source, {0, b, sw, b});
  const gfx::Image bottom = imageInRect(source, {0, std::round(2 * sh / 3), sw, b});
  gfx::Image image = renderImage({W, H}, [&](gfx::Canvas& c) {
    const gfx::Image& first = opensGroup(variant) ? top : middle;
    c.drawImage(first, gfx::Point{0, 0});
    // The middle band is stretched to fill what the ends leave. At height 45 a single row draws it
    // from 15 to 30 and the bottom band at 30; a middle row, 41 high, has no bottom band and
    // stretches it from 15 to 41.
    const float middleEnd = closesGroup(variant) ? H - b : H;
    if (middleEnd > b) c.drawImage(middle, gfx::Rect{0, b, sw, middleEnd - b});
    if (closesGroup(variant)) c.drawImage(bottom, gfx::Point{0, H - b});
    if ((variant == kCellVariantFirst || variant == kCellVariantMiddle) && separator) {
      c.setFillColor(kSeparatorColor);
      c.fillRect({kSeparatorInset, H - 1, W - 2 * kSeparatorInset, 1});
    }
  });
  if (image.isNull()) return {};
  const gfx::Size s = image.size();
  // Caps of half the size, cut to whole points, keep the edges unscaled when the picture is
  // stretched to a row.
  return ui::StretchableImage(image, static_cast<float>(static_cast<std::int32_t>(s.width / 2)),
                              static_cast<float>(static_cast<std::int32_t>(s.height / 2)));
}

void loadSettingsCellImages() {
  const gfx::Image item = loadImageWithName("settings_list_item.png");
  if (!item.isNull()) {
    const gfx::Size s = item.size();
    const gfx::Image upper = imageInRect(item, {0, 0, s.width, s.height / 2});
    const gfx::Image lower = imageInRect(item, {0, s.height / 2, s.width, s.height / 2});
    const std::int32_t variants[4] = {kCellVariantSingle, kCellVariantFirst, kCellVariantMiddle, kCellVariantLast};
    for (std::size_t i = 0; i < 4; ++i) {
      gSettingsCellImages[2 * i] = createCellBackgroundImage(variants[i], upper, 1, true);
      // Odd slots hold the lower half's pictures. None of them shows a separator: only the single
      // row passes true, and that variant does not draw one.
      gSettingsCellImages[2 * i + 1] = createCellBackgroundImage(variants[i], lower, 1, i == 0);
    }
  }
  const gfx::Image edit = loadImageWithName("settings_editbox.png");
  if (!edit.isNull()) {
    gSettingsCellImages[8] = createCellBackgroundImage(kCellVariantEditBox, edit, 1, true);
    // Twice the source height: a source of 45 gives 90, with the middle band stretched from 15 to
    // 75.
    gSettingsCellImages[9] = createCellBackgroundImage(kCellVariantTallEditBox, edit, 2, true);
  }
}

void releaseSettingsCellImages() {
  for (auto& slot : gSettingsCellImages) slot = {};
}
