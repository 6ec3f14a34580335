// A button background from one two-state picture: the upper half at rest, the lower half pressed.
#pragma once

#include <memory>

#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"

// Both halves stretch around the middle column (left cap half the width, no top cap). A missing
// picture leaves the button without backgrounds.
void setBackgroundImage(ui::Button& button, const gfx::Image& twoStatePicture);

// A clear button as wide as the picture and half as tall, showing its two states.
std::shared_ptr<ui::Button> makeTwoStateButton(const gfx::Image& twoStatePicture);
