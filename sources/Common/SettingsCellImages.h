// The ten row pictures every settings page shares: drawn once from "settings_list_item.png" and
// "settings_editbox.png" when the settings screen opens, dropped when it closes.
#pragma once

#include <array>
#include <cstdint>

#include "Platform/Graphics/Image.h"
#include "Platform/UI/StretchableImage.h"

inline constexpr std::size_t kSettingsCellImageCount = 10;

// Slots 0/1 single row, 2/3 first row, 4/5 middle row, 6/7 last row (normal/selected), 8 edit
// box, 9 tall edit box; a null image where a slot is empty.
extern std::array<ui::StretchableImage, kSettingsCellImageCount> gSettingsCellImages;

// Cell picture variants.
enum SettingsCellVariant : std::int32_t {
  kCellVariantFirst = 0,
  kCellVariantMiddle = 1,
  kCellVariantLast = 2,
  kCellVariantSingle = 3,
  kCellVariantEditBox = 4,
  kCellVariantTallEditBox = 5,
};

void loadSettingsCellImages();
void releaseSettingsCellImages();

// One row picture from a source of (sw, sh): top, stretched middle and bottom bands by variant,
// and the separator line of variants 0 and 1; stretchable about its middle. Null when the source
// is missing or the picture would be empty.
ui::StretchableImage createCellBackgroundImage(std::int32_t variant, const gfx::Image& source,
                                               std::int32_t heightFactor, bool separator);
// The picture's height in points before stretching: the source height times the factor, less 2
// for variants 0 and 2 and 4 for variant 1.
std::int32_t cellBackgroundImageHeight(std::int32_t variant, float sourceHeight, std::int32_t heightFactor);
