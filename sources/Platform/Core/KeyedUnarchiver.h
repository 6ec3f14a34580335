// Reads keyed archives back into values, checking every reference and type.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Core/Value.h"

namespace core {

// The inverse of KeyedArchiver, for archives in binary or XML form: NSArray, NSMutableArray and
// the set classes become arrays, NSDictionary/NSMutableDictionary dictionaries, NSDate dates,
// NSString/NSData (also the NS.string/NS.data forms) strings and data, NSNull and "$null" null;
// any other class becomes a dictionary of its fields with the class name under
// KeyedArchiver::kClassNameKey. A reference out of range, an object that contains itself, a
// container of the wrong type, a class record without a name, too deep or too large an object
// graph: nullopt and the reason.
class KeyedUnarchiver {
 public:
  static constexpr int kMaxDepth = 256;
  static constexpr std::size_t kMaxObjects = std::size_t{1} << 20;  // shared ones counted again

  static std::optional<Value> unarchive(std::string_view bytes, std::string* error = nullptr);
  static std::optional<Value> unarchive(const Data& bytes, std::string* error = nullptr);
  static std::optional<Value> unarchiveFile(const std::string& path, std::string* error = nullptr);
};

}  // namespace core
