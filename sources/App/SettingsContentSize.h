// The size of every settings page: the screen less the navigation bar.
#pragma once

#include "Platform/Graphics/Geometry.h"

// The main screen's bounds width, and its height less NAVIGATION_BAR_HEIGHT.
gfx::Size getSettingsContentSize();
