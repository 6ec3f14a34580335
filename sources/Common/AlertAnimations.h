// The popups' entrance: the box pops in (scale overshoot) and the veil fades in. Both run on the
// layers only; the views keep their own values.
#pragma once

#include "Platform/UI/View.h"

void doPopInAnimation(ui::View& view);
void doFadeInAnimation(ui::View& view);
