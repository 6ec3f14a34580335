// XML and binary property lists: reading from bytes or files, writing XML or binary.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Core/AtomicFile.h"
#include "Platform/Core/Value.h"

namespace core {

// Reading accepts XML (UTF-8, or UTF-16 with or without a byte-order mark) and binary lists.
// Damaged input of any kind yields nullopt and a reason, never a crash or a hang.
// Writing: reals are written at full double precision (a 32-bit real as the double of its float),
// so they read back exactly. Property lists have no null: a null dictionary entry is left out
// (it reads back as missing, which reads the same); a null anywhere else cannot be written.
// Text is written as valid UTF-8 (invalid bytes become U+FFFD); text with a NUL cannot be written.
// Dates are kept to the microsecond, between 1932 and 2069, libplist's range; XML keeps seconds.
class PropertyList {
 public:
  enum class Format { Xml, Binary };
  static constexpr std::size_t kMaxFileSize = std::size_t{64} << 20;

  static std::optional<Value> parse(std::string_view bytes, std::string* error = nullptr);
  static std::optional<Value> parse(const Data& bytes, std::string* error = nullptr);
  static std::optional<Value> parseFile(const std::string& path, std::string* error = nullptr);
  // As parse, but a root other than a dictionary is an error too.
  static std::optional<Value> parseDictionary(std::string_view bytes, std::string* error = nullptr);
  static std::optional<Value> parseDictionary(const Data& bytes, std::string* error = nullptr);
  static std::optional<Value> parseDictionaryFile(const std::string& path,
                                                  std::string* error = nullptr);

  // Empty (and the reason in *error) when the value cannot be written.
  static std::string toXml(const Value& value, std::string* error = nullptr);
  static Data toBinary(const Value& value, std::string* error = nullptr);
  // Serialises, then replaces the file atomically.
  static bool writeFile(const std::string& path, const Value& value, Format format = Format::Xml,
                        AtomicFile::Sync sync = AtomicFile::Sync::Full,
                        std::string* error = nullptr);
};

}  // namespace core
