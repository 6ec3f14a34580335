// A button background from one two-state picture: the upper half at rest, the lower half pressed.
#pragma once

#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"

// Both halves stretch around the middle column (left cap half the width, no top cap). A missing
// picture leaves the button without backgrounds.
void setBackgroundImage(ui::Button& button, const gfx::Image& twoStatePicture);
