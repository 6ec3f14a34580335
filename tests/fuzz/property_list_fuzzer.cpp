// libFuzzer target: property lists and keyed archives from arbitrary bytes never crash or hang,
// and whatever is read and can be written again reads back.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Platform/Core/KeyedUnarchiver.h"
#include "Platform/Core/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (auto v = core::PropertyList::parse(bytes, &error)) {
    std::string xml = core::PropertyList::toXml(*v);
    if (!xml.empty() && !core::PropertyList::parse(xml)) std::abort();
    core::Data bin = core::PropertyList::toBinary(*v);
    if (!bin.empty() && !core::PropertyList::parse(bin)) std::abort();
  }
  core::KeyedUnarchiver::unarchive(bytes, &error);
  return 0;
}
