// The orientations a phone reports, shared by the motion source, the device and the views.
#pragma once

namespace core {

// The numbers are the ones stored in settings files and given in scripts.
enum class DeviceOrientation : int {
  Unknown = 0,
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeLeft = 3,
  LandscapeRight = 4,
  FaceUp = 5,
  FaceDown = 6,
};

// A stored or typed number as an orientation; anything outside 0 to 6 is Unknown.
constexpr DeviceOrientation deviceOrientationFromNumber(long long n) {
  return n >= 0 && n <= 6 ? static_cast<DeviceOrientation>(n) : DeviceOrientation::Unknown;
}
constexpr int toNumber(DeviceOrientation o) { return static_cast<int>(o); }

constexpr bool isPortrait(DeviceOrientation o) {
  return o == DeviceOrientation::Portrait || o == DeviceOrientation::PortraitUpsideDown;
}
constexpr bool isLandscape(DeviceOrientation o) {
  return o == DeviceOrientation::LandscapeLeft || o == DeviceOrientation::LandscapeRight;
}
// Held on one of its four edges (not flat, not unknown).
constexpr bool isUpright(DeviceOrientation o) { return isPortrait(o) || isLandscape(o); }

}  // namespace core
