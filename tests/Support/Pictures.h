// Pictures written into a test's own bundle folder, named as the image loader looks for them.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Graphics/Image.h"

namespace testsupport {

// Writes name_2x.png into dir: a plain picture of w x h points at scale 2.
inline void writePicture(const std::string& dir, const std::string& name, int w, int h, std::uint32_t argb) {
  std::vector<std::uint32_t> px(static_cast<std::size_t>(4) * w * h, argb);
  gfx::Image image = gfx::Image::fromPremultipliedARGB(2 * w, 2 * h, px.data(), 2 * w * 4, 2);
  ASSERT_TRUE(image.saveFile(dir + "/" + name + "_2x.png", gfx::ImageFormat::Png));
}

}  // namespace testsupport
