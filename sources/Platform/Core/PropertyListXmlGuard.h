// Checks XML property-list text before libplist parses it, and hands it over as UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace core {

// libplist 2.2 trusts its input: deep nesting overflows its stack, it reads integers and dates
// into fixed-width fields without range checks, it never looks at the encoding. This pass
// decodes UTF-16 (with or without a byte-order mark), refuses what is not well-formed (invalid
// UTF-8, NUL, unbalanced or unterminated markup, unknown entities, an internal DTD subset,
// nesting deeper than kMaxDepth, more than kMaxElements elements, malformed dates), and clamps
// integers and dates to what the rest of the chain can hold, so nothing turns into garbage.
class PropertyListXmlGuard {
 public:
  static constexpr int kMaxDepth = 512;
  static constexpr std::size_t kMaxElements = std::size_t{1} << 20;

  // UTF-8 text ready for libplist, or nullopt with the reason in *error.
  static std::optional<std::string> prepare(std::string_view bytes, std::string* error = nullptr);
};

}  // namespace core
