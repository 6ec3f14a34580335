// What the time tools' session files share: reading an archive's root with a damaged file kept
// aside, and instants stored as dates or none.
#pragma once

#include <optional>
#include <string>

#include "Platform/Core/Value.h"

class SessionFile {
 public:
  // The archive's root; nullopt when there is no file, or when the file cannot be read as an
  // archive, in which case it is kept aside as NAME.bad and the reason given.
  static std::optional<core::Value> readRoot(const std::string& path, std::string* error);
  // A file read as an archive that does not make the object: kept aside, the reason given.
  static void refuse(const std::string& path, const std::string& why, std::string* error);

  // Wall-clock seconds since 1970 as a stored date, or the null reference.
  static core::Value dateOrNull(const std::optional<double>& unixSeconds);
  // A stored instant: a date or none (also a missing key); false for another type or a date that
  // is not finite.
  static bool readDate(const core::Value& v, std::optional<double>& out, std::string* error);
  // Sets the reason and answers false, for readers that stop at the first fault.
  static bool fail(std::string* error, const char* why);
};
