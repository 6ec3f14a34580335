// Photo effects over images, under the filter names the camera mode asks for ("CIPhotoEffectMono"
// …): a luminance curve for the three black-and-white ones, a colour matrix and a curve for the rest.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Graphics/Image.h"

namespace dev {

class ImageFilter {
 public:
  // The eight effects, in the camera mode's order of the table less "None".
  static const std::vector<std::string>& names();
  // Nullopt for a name the library does not have ("None" among them).
  static std::optional<ImageFilter> withName(const std::string& name);

  const std::string& name() const { return mName; }
  // The filtered picture, same size and scale; alpha kept.
  gfx::Image apply(const gfx::Image& input) const;

 private:
  ImageFilter() = default;
  std::string mName;
  bool mMonochrome = false;
  // Rows of a 3×3 colour matrix in 1/1024 steps (monochrome: the first row gives the luminance).
  std::array<int, 9> mMatrix{};
  // The tone curve per channel after the matrix.
  std::array<std::array<std::uint8_t, 256>, 3> mCurve{};
};

}  // namespace dev
