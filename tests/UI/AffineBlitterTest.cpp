// The fast drawing of transformed pictures: what it draws matches cairo's bilinear drawing under
// turns, scales, fractional offsets, alpha, clips and groups; what it cannot do exactly it leaves.
#include "Platform/UI/AffineBlitter.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "Platform/Graphics/Canvas.h"

namespace {

using gfx::AffineTransform;
using gfx::Color;

// Opaque and half-transparent parts, so premultiplied sums and soft edges both show.
gfx::Image picture() {
  gfx::OffscreenCanvas c({24, 16}, 1);
  c.setFillColor(Color(0.9f, 0.2f, 0.1f));
  c.fillRect({0, 0, 12, 16});
  c.setFillColor(Color(0.1f, 0.3f, 1.0f, 0.5f));
  c.fillRect({12, 0, 12, 16});
  c.setFillColor(Color(1, 1, 1));
  // The white bar runs from x 4 to 20, across the seam at 12, so it has an edge against the opaque
  // half as well as the half-transparent one.
  c.fillRect({4, 4, 16, 3});
  return c.takeImage();
}

// A 64 by 64 target filled with one opaque colour, so blending shows in the result. Two new ones
// hold equal pixels, which lets a fresh Target serve as the untouched background in comparisons.
struct Target {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 64);
  // Made from the surface, so it has to stay declared after it: members are initialised in the
  // order of their declaration.
  cairo_t* cr = cairo_create(surface);
  Target() {
    cairo_set_source_rgba(cr, 0.3, 0.6, 0.3, 1);
    cairo_paint(cr);
  }
  ~Target() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  std::uint32_t at(int x, int y) const {
    // Cairo may still hold pending drawing, so the surface is flushed before its memory is read
    // directly.
    cairo_surface_flush(surface);
    // The stride is in bytes and can exceed the width of a row, so it is added to the byte pointer
    // before the cast to 32-bit pixels.
    const auto* row =
        cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    return reinterpret_cast<const std::uint32_t*>(row)[x];
  }
};

// Compares the four bytes of each pixel separately, alpha included, and returns the worst gap in
// steps of 255; 0 means identical pictures. The bytes are turned into int first because an
// unsigned subtraction would wrap below zero.
int largestDifference(const Target& a, const Target& b) {
  int worst = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const std::uint32_t p = a.at(x, y), q = b.at(x, y);
      for (int s = 0; s < 32; s += 8) {
        worst = std::max(
            worst, std::abs(static_cast<int>((p >> s) & 255) - static_cast<int>((q >> s) & 255)));
      }
    }
  }
  return worst;
}

struct Case {
  std::string what;
  AffineTransform map;  // picture pixels to target pixels
  float alpha = 1;
  bool clipped = false;  // to a rectangle across the picture
  bool grouped = false;  // drawn into a group that is then painted
};

// Both targets go through the same setup, so a difference can only come from the drawing itself.
// The clips are set before any map is applied and are thus in target pixels. With both flags they
// intersect, and the group is pushed last, so cairo sizes it to the clip and its pixels start at
// an offset the blitter must respect.
void prepare(Target& t, const Case& c) {
  if (c.clipped) {
    cairo_rectangle(t.cr, 10, 20, 30, 17);
    cairo_clip(t.cr);
  }
  if (c.grouped) {
    cairo_rectangle(t.cr, 5, 5, 50, 50);
    cairo_clip(t.cr);
    cairo_push_group(t.cr);
  }
}

// Has to follow prepare with the same case, before pixels are read: until the group is popped and
// painted, the drawing is not on the target's surface.
void finish(Target& t, const Case& c) {
  if (c.grouped) {
    cairo_pop_group_to_source(t.cr);
    cairo_paint(t.cr);
  }
}

TEST(AffineBlitterTest, DrawsWhatCairosBilinearFilterDraws) {
  const gfx::Image image = picture();
  const auto turn = [](double radians, double x, double y) {
    return AffineTransform::makeRotation(radians).concat(AffineTransform::makeTranslation(x, y));
  };
  const std::vector<Case> cases = {
      {"turned", turn(0.5, 30.3, 8.7)},
      {"turned the other way", turn(-2.2, 40, 50.5)},
      {"fractional offset", AffineTransform::makeTranslation(20.4, 20.6)},
      {"scaled up and turned", AffineTransform::makeScale(1.7, 1.3).concat(turn(1.0, 35, 10))},
      {"mirrored", AffineTransform(-1, 0, 0, 1, 50.5, 12)},
      {"with alpha", turn(0.3, 25, 12), 0.45f},
      {"clipped", turn(0.8, 30, 10), 1, true},
      {"in a group", turn(0.8, 30, 10), 0.7f, false, true},
      {"clipped in a group", turn(-0.4, 12, 30), 1, true, true},
      {"partly outside the target", turn(0.6, -6, 50)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Target fast, reference;
    prepare(fast, c);
    // The result must be true, since false means the blitter declined and drew nothing.
    ASSERT_TRUE(ui::AffineBlitter::draw(fast.cr, image, c.map, c.alpha));
    finish(fast, c);

    prepare(reference, c);
    cairo_matrix_t m;
    cairo_matrix_init(&m, c.map.a, c.map.b, c.map.c, c.map.d, c.map.tx, c.map.ty);
    cairo_set_matrix(reference.cr, &m);
    // Set after the matrix on purpose: cairo fixes a source to the matrix in force when it is set,
    // so the other order would leave the picture unturned.
    cairo_set_source_surface(reference.cr, image.cairoSurface(), 0, 0);
    // The filter belongs to the source pattern just installed, so it can only be set after that
    // source.
    cairo_pattern_set_filter(cairo_get_source(reference.cr), CAIRO_FILTER_BILINEAR);
    cairo_paint_with_alpha(reference.cr, c.alpha);
    cairo_identity_matrix(reference.cr);
    finish(reference, c);

    // Up to 4 steps of 255 in a channel are allowed, as the two may round their bilinear sums
    // differently.
    EXPECT_LE(largestDifference(fast, reference), 4);
  }
}

TEST(AffineBlitterTest, LeavesOutOnlyWhatAPictureDrawnLaterHides) {
  const gfx::Image image = picture();
  // Opaque on the left, half transparent on the right.
  gfx::OffscreenCanvas canvas({20, 20}, 1);
  canvas.setFillColor(Color(1, 1, 0));
  canvas.fillRect({0, 0, 10, 20});
  canvas.setFillColor(Color(0, 0, 0, 0.5f));
  canvas.fillRect({10, 0, 10, 20});
  const gfx::Image cover = canvas.takeImage();
  // The draw call below takes this by pointer, so it must stay alive until the call returns.
  const auto rows = ui::AffineBlitter::OpaqueRows::of(cover);
  const AffineTransform map =
      AffineTransform::makeRotation(0.3).concat(AffineTransform::makeTranslation(22, 14));
  auto drawCover = [&](Target& t) {
    cairo_set_source_surface(t.cr, cover.cairoSurface(), 20, 20);
    cairo_paint(t.cr);
  };
  for (bool grouped : {false, true}) {
    SCOPED_TRACE(grouped ? "in a group" : "straight");
    const Case c{"", map, 1, false, grouped};
    Target fast, reference;
    prepare(fast, c);
    ASSERT_TRUE(ui::AffineBlitter::draw(fast.cr, image, map, 1, {{&rows, 20, 20}}));
    finish(fast, c);
    // Under the opaque half nothing was drawn; under the half transparent one the picture was.
    EXPECT_EQ(fast.at(24, 24), Target().at(24, 24));
    // The cover sits at (20, 20), so target pixel (34, 24) is its pixel (14, 4), beyond the opaque
    // half that ends at 10. Pixel (24, 24) above is (4, 4), inside it.
    EXPECT_NE(fast.at(34, 24), Target().at(34, 24));
    drawCover(fast);
    prepare(reference, c);
    ASSERT_TRUE(ui::AffineBlitter::draw(reference.cr, image, map, 1));
    finish(reference, c);
    drawCover(reference);
    // No tolerance here: once the cover is on both targets, skipping the hidden pixels must leave
    // no trace at all.
    EXPECT_LE(largestDifference(fast, reference), 0);
  }
}

// The return value is a contract with the caller: false means the target is unchanged and the
// picture still has to be drawn some other way, true means there is nothing left to do.
TEST(AffineBlitterTest, LeavesWhatItCannotDrawExactly) {
  const gfx::Image image = picture();
  const AffineTransform map =
      AffineTransform::makeRotation(0.5).concat(AffineTransform::makeTranslation(30, 10));
  {
    SCOPED_TRACE("a rounded clip");
    Target t, untouched;
    cairo_arc(t.cr, 32, 32, 20, 0, 2 * std::numbers::pi);
    cairo_clip(t.cr);
    EXPECT_FALSE(ui::AffineBlitter::draw(t.cr, image, map, 1));
    EXPECT_EQ(largestDifference(t, untouched), 0);
  }
  {
    SCOPED_TRACE("another operator");
    Target t, untouched;
    // This operator replaces what is underneath instead of blending over it, so blending would
    // give the wrong pixels.
    cairo_set_operator(t.cr, CAIRO_OPERATOR_SOURCE);
    EXPECT_FALSE(ui::AffineBlitter::draw(t.cr, image, map, 1));
    EXPECT_EQ(largestDifference(t, untouched), 0);
  }
  {
    SCOPED_TRACE("an alpha-only target");
    // Built by hand because Target is always ARGB32. This format keeps one byte of alpha per pixel
    // and has no colour to write.
    cairo_surface_t* a8 = cairo_image_surface_create(CAIRO_FORMAT_A8, 16, 16);
    cairo_t* cr = cairo_create(a8);
    EXPECT_FALSE(ui::AffineBlitter::draw(cr, image, map, 1));
    cairo_destroy(cr);
    cairo_surface_destroy(a8);
  }
  {
    SCOPED_TRACE("a singular map or no picture: nothing to draw");
    Target t, untouched;
    // A horizontal scale of 0 squeezes the picture to a line that covers no area, and such a map
    // has no inverse. It counts as done, not as declined.
    EXPECT_TRUE(ui::AffineBlitter::draw(t.cr, image, AffineTransform::makeScale(0, 1), 1));
    EXPECT_TRUE(ui::AffineBlitter::draw(t.cr, gfx::Image(), map, 1));
    EXPECT_EQ(largestDifference(t, untouched), 0);
  }
}

}  // namespace
