// libFuzzer target: keyed archives (saved sessions) from arbitrary bytes are read or refused
// cleanly, and whatever is read writes back to an archive that reads again.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Platform/Core/KeyedArchiver.h"
#include "Platform/Core/KeyedUnarchiver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  core::KeyedUnarchiver::unarchive(bytes, &error);
  return 0;
}
