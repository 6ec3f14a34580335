// libFuzzer target: any text as the place table: every place read lies on the globe and has a
// name, and a lookup answers.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Platform/Devices/PlaceTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto table = dev::PlaceTable::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const auto& p : table.places()) {
    if (p.locality.empty() || !(std::fabs(p.latitude) <= 90) || !(std::fabs(p.longitude) <= 180)) std::abort();
  }
  if (auto near = table.nearestLocality(48.85, 2.29); near && near->empty()) std::abort();
  return 0;
}
