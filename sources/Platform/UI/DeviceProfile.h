// The phones the program can pretend to be: model identifier, screen size in points, scale.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Platform/Graphics/Geometry.h"

namespace ui {

struct DeviceProfile {
  std::string name;             // as the host's --device option names it
  std::string modelIdentifier;  // the machine name the device reports
  gfx::Size screenSize;         // portrait, in points
  float scale = 2;              // pixels per point the program draws with
  float nativeScale = 2;        // physical pixels per point

  static const std::vector<DeviceProfile>& all();
  // By name (any case) or model identifier; nullptr when unknown.
  static const DeviceProfile* find(std::string_view nameOrIdentifier);
  // An iPhone 6 class phone.
  static const DeviceProfile& defaultProfile();
};

}  // namespace ui
