// libFuzzer target: any bytes given as the microphone's stand-in file either decode into a loop of
// samples that fills buffers, or are refused with a reason.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "Platform/Devices/Microphone.h"
#include "Platform/Devices/MicrophoneSignal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  auto signal = dev::MicrophoneSignal::decode(std::span<const std::uint8_t>(data, size), error);
  if (!signal) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (signal->loopLength() == 0) std::abort();
  std::array<std::int32_t, dev::Microphone::kBufferFrames> buffer{};
  for (int i = 0; i < 3; ++i) signal->fill(buffer);
  return 0;
}
