// The setlist file: an XML property list whose root is an array of preset strings.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Core/Value.h"

class SetlistFile {
 public:
  static constexpr const char* kFileName = "metro_dat_2.3.0.plist";

  // The array the bytes hold, every element as it is (also ones that are no preset); nullopt for
  // bytes that are no property list or whose root is no array.
  static std::optional<core::Value> parse(std::string_view bytes);

  enum class ReadResult { Read, Missing, Damaged };
  // Reads the file into `list`. A file that exists but cannot be read as an array is first kept
  // aside as NAME.bad, so seeding the list cannot destroy it.
  static ReadResult read(const std::string& path, core::Value& list);
  // Replaces the file atomically; false (and the old file as it was) on failure.
  static bool write(const std::string& path, const core::Value& list);
};
