// The unlit LED dot matrix behind the screens' content: "tile_dot.png" repeated, ignoring touches.
#pragma once

#include <memory>

#include "Platform/UI/View.h"

std::shared_ptr<ui::View> makeDotBackground(const gfx::Rect& frame);
