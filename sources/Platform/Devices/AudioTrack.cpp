// Shared state of retained tracks.
#include "Platform/Devices/AudioTrack.h"

#include <algorithm>
#include <cmath>

namespace dev {

void AudioTrack::setGain(float gain) {
  mGain = std::isnan(gain) ? 0.0f : std::clamp(gain, 0.0f, 1.0f);
  gainChanged();
}

}  // namespace dev
