// Writes values and objects of our own classes in the standard keyed-archive layout.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Core/AtomicFile.h"
#include "Platform/Core/Value.h"

namespace core {

// A binary property list {$archiver "NSKeyedArchiver", $version 100000, $top {root: UID},
// $objects ["$null", ...]} where every object is reached by UID. Values map as the platform's
// archiver stores them: numbers and strings (and data) directly, dates as NSDate (NS.time),
// arrays as NSArray (NS.objects), dictionaries as NSDictionary (NS.keys/NS.objects), null as the
// "$null" reference. An object of our own class is a dictionary holding its class name under
// kClassNameKey (make one with object()); its number and bool fields are stored inline, as
// encodeInt/encodeDouble/encodeBool store them, everything else by reference.
class KeyedArchiver {
 public:
  static constexpr std::string_view kClassNameKey = "$classname";
  static constexpr int kMaxDepth = 256;

  static Value object(std::string_view className, Dictionary fields = {});

  static std::optional<Data> archive(const Value& root, std::string* error = nullptr);
  static bool archiveToFile(const std::string& path, const Value& root,
                            AtomicFile::Sync sync = AtomicFile::Sync::Full,
                            std::string* error = nullptr);
};

}  // namespace core
