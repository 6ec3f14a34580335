// The photo effects: which exist, what each does to colours, and what they keep.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Platform/Devices/ImageFilter.h"

namespace {

gfx::Image swatch(std::initializer_list<std::uint32_t> colours, float scale = 1) {
  std::vector<std::uint32_t> px(colours);
  return gfx::Image::fromPremultipliedARGB(static_cast<int>(px.size()), 1, px.data(),
                                           static_cast<int>(px.size()) * 4, scale);
}

gfx::Image::RGBA8 filtered(const char* name, std::uint32_t colour) {
  return dev::ImageFilter::withName(name)->apply(swatch({colour})).pixel(0, 0);
}

int chroma(const gfx::Image::RGBA8& p) {
  return std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b});
}

TEST(ImageFilter, TheEightEffectsExistAndNothingElse) {
  ASSERT_EQ(dev::ImageFilter::names().size(), 8u);
  for (const auto& n : dev::ImageFilter::names()) EXPECT_TRUE(dev::ImageFilter::withName(n)) << n;
  for (const char* n : {"None", "", "CIPhotoEffect", "CIPhotoEffectMonoX", "cIPhotoEffectMono"}) {
    EXPECT_FALSE(dev::ImageFilter::withName(n)) << n;
  }
}

TEST(ImageFilter, GoldenColours) {
  // Results of each effect on three colours, recorded from a look at the pictures; a change here
  // changes every shared photograph.
  struct Case {
    const char* name;
    std::uint32_t in;
    gfx::Image::RGBA8 out;
  };
  const Case cases[] = {
      {"CIPhotoEffectMono", 0xffc04020, {86, 86, 86, 255}},
      {"CIPhotoEffectTonal", 0xffc04020, {105, 105, 105, 255}},
      {"CIPhotoEffectNoir", 0xffc04020, {44, 44, 44, 255}},
      {"CIPhotoEffectFade", 0xff000000, {41, 36, 31, 255}},
      {"CIPhotoEffectFade", 0xffffffff, {235, 235, 230, 255}},
      {"CIPhotoEffectChrome", 0xffc04020, {233, 43, 10, 255}},
      {"CIPhotoEffectProcess", 0xff808080, {120, 131, 141, 255}},
      {"CIPhotoEffectTransfer", 0xff808080, {149, 127, 98, 255}},
      {"CIPhotoEffectInstant", 0xff808080, {150, 136, 113, 255}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(filtered(c.name, c.in), c.out) << c.name << " of " << std::hex << c.in;
  }
}

TEST(ImageFilter, WhatEachKindDoes) {
  const std::uint32_t colours[] = {0xffc04020, 0xff20a0e0, 0xff306010, 0xff404040, 0xffd0d0d0};
  for (const char* name : {"CIPhotoEffectMono", "CIPhotoEffectTonal", "CIPhotoEffectNoir"}) {
    for (std::uint32_t c : colours) EXPECT_EQ(chroma(filtered(name, c)), 0) << name << " gives grey";
  }
  // Noir has more contrast than mono: darks darker, lights lighter; tonal less.
  EXPECT_LT(filtered("CIPhotoEffectNoir", 0xff404040).r, filtered("CIPhotoEffectMono", 0xff404040).r);
  EXPECT_GT(filtered("CIPhotoEffectNoir", 0xffd0d0d0).r, filtered("CIPhotoEffectMono", 0xffd0d0d0).r);
  EXPECT_GT(filtered("CIPhotoEffectTonal", 0xff404040).r, filtered("CIPhotoEffectMono", 0xff404040).r);
  // Chrome saturates, fade washes out, transfer and instant warm a grey.
  EXPECT_GT(chroma(filtered("CIPhotoEffectChrome", 0xff20a0e0)), chroma({0x20, 0xa0, 0xe0, 255}));
  EXPECT_LT(chroma(filtered("CIPhotoEffectFade", 0xff20a0e0)), chroma({0x20, 0xa0, 0xe0, 255}));
  for (const char* warm : {"CIPhotoEffectTransfer", "CIPhotoEffectInstant"}) {
    const auto p = filtered(warm, 0xff808080);
    EXPECT_GT(p.r, p.b) << warm;
  }
}

TEST(ImageFilter, KeepsSizeScaleAndCoverage) {
  // Half-covered red (premultiplied) and a clear pixel.
  const gfx::Image in = swatch({0x80800000u, 0x00000000u, 0xff00ff00u}, 2);
  for (const auto& n : dev::ImageFilter::names()) {
    const gfx::Image out = dev::ImageFilter::withName(n)->apply(in);
    ASSERT_EQ(out.pixelWidth(), 3) << n;
    EXPECT_EQ(out.scale(), 2) << n;
    EXPECT_EQ(out.pixel(0, 0).a, 128) << n;
    EXPECT_EQ(out.pixel(1, 0).a, 0) << n;
    EXPECT_EQ(out.pixel(2, 0).a, 255) << n;
  }
  EXPECT_TRUE(dev::ImageFilter::withName("CIPhotoEffectMono")->apply(gfx::Image()).isNull());
}

// A large photograph is shared out in bands over threads: every row is filtered once, the same as
// in a small one (here a 1203 x 1201 picture of a repeated 7 x 3 swatch, bands meeting at odd rows).
TEST(ImageFilter, ALargePictureIsFilteredRowForRowAsASmallOne) {
  const std::uint32_t tile[3][7] = {
      {0xff102030, 0xff804020, 0xffffffff, 0xff000000, 0x80402010, 0x00000000, 0xffc0c000},
      {0xff00ff00, 0xff0000ff, 0xffff0000, 0x40101010, 0xff7f7f7f, 0xff203040, 0xff405060},
      {0xff999999, 0xff123456, 0xff654321, 0xffabcdef, 0xfffedcba, 0x20101008, 0xff010203}};
  const int w = 1203, h = 1201;
  std::vector<std::uint32_t> big(static_cast<std::size_t>(w) * h), small(7 * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) big[static_cast<std::size_t>(y) * w + x] = tile[y % 3][x % 7];
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 7; ++x) small[static_cast<std::size_t>(y) * 7 + x] = tile[y][x];
  const gfx::Image bigPicture = gfx::Image::fromPremultipliedARGB(w, h, big.data(), w * 4);
  const gfx::Image smallPicture = gfx::Image::fromPremultipliedARGB(7, 3, small.data(), 7 * 4);
  for (const char* name : {"CIPhotoEffectChrome", "CIPhotoEffectNoir"}) {
    SCOPED_TRACE(name);
    const auto filter = dev::ImageFilter::withName(name);
    const gfx::Image a = filter->apply(bigPicture), b = filter->apply(smallPicture);
    ASSERT_EQ(a.pixelWidth(), w);
    ASSERT_EQ(a.pixelHeight(), h);
    int wrong = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) wrong += a.premultipliedPixel(x, y) != b.premultipliedPixel(x % 7, y % 3);
    EXPECT_EQ(wrong, 0);
  }
}

}  // namespace
