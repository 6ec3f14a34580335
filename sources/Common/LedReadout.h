// The LED look every read-out shares: the LED face in its blue with a soft glow of the same blue.
// Values, units and captions on an LED screen are made here, so every screen lights alike.
#pragma once

#include <memory>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Geometry.h"
#include "Platform/UI/Label.h"

class LedReadout {
 public:
  static constexpr const char* kFontName = "RuVer-Avadede";
  static constexpr gfx::Color kTextColor = gfx::Color::fromRGBA8(109, 160, 226);

  static gfx::Font font(float size) { return gfx::Font(kFontName, size); }

  // Gives a label the LED look: the face at `size`, no background, the blue with its glow, and
  // no clipping so the glow spills past the frame.
  static void style(ui::Label& label, float size);

  // A new label of class L (a ui::Label) with the LED look and the given alignment.
  template <class L = ui::Label>
  static std::shared_ptr<L> makeLabel(float size, gfx::TextAlignment alignment, const gfx::Rect& frame = gfx::Rect::zero()) {
    auto label = ui::make<L>(frame);
    style(*label, size);
    label->setTextAlignment(alignment);
    return label;
  }
};
