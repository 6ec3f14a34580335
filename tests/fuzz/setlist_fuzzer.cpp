// Feeds arbitrary bytes to the setlist reader and every preset it yields.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "TimeTools/SetlistCodec.h"
#include "TimeTools/SetlistFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto list = SetlistFile::parse(bytes);
  if (list) {
    for (const auto& v : list->array()) {
      if (!v.isString()) continue;
      if (auto p = SetlistCodec::parse(v.stringValue())) {
        if (p->isPlayable()) (void)SetlistCodec::format(p->name, p->bpmValue(), p->meter, p->noteValue, p->subdivision);
      }
    }
  }
  // Each element as a preset string on its own, too.
  (void)SetlistCodec::parse(bytes);
  return 0;
}
