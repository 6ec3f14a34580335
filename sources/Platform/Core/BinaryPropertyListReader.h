// Reads binary property lists ("bplist00") with every offset, reference and count checked.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Core/Value.h"

namespace core {

// Our own reader rather than libplist's: libplist 2.2 loses the 32-bit flag of reals, cannot tell
// a large unsigned integer from a negative one, truncates dates to 32-bit seconds and trusts the
// offset table. Objects shared by several containers are expanded each time, within a budget, so
// a small file cannot expand into an enormous tree; a container that contains itself is refused.
class BinaryPropertyListReader {
 public:
  static constexpr int kMaxDepth = 512;
  static constexpr std::size_t kMaxObjects = std::size_t{1}
                                             << 20;  // decoded, shared ones counted again
  static constexpr std::size_t kMaxPayload = std::size_t{64} << 20;  // bytes of strings and data

  static bool isBinary(std::string_view bytes);
  static std::optional<Value> parse(std::string_view bytes, std::string* error = nullptr);
};

}  // namespace core
