// Small named values the program keeps outside its settings file, in the configuration folder.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Platform/Core/Value.h"

namespace core {

// A dictionary in an XML property list. Loaded once; changes stay in memory until synchronize()
// writes the whole file atomically. A file that cannot be read as a dictionary is kept aside
// (NAME.bad) and the defaults start empty.
class UserDefaults {
 public:
  static constexpr const char* kFileName = "UserDefaults.plist";

  explicit UserDefaults(std::string path);
  UserDefaults(const UserDefaults&) = delete;
  UserDefaults& operator=(const UserDefaults&) = delete;

  // The defaults in the shared configuration folder; opened again when that folder changes
  // (start-up with --home, tests with their own home), after writing out what is pending.
  static UserDefaults& standard();

  bool contains(std::string_view key) const { return mValues.contains(key); }
  const Value& value(std::string_view key) const { return mValues[key]; }
  std::int64_t integer(std::string_view key) const { return mValues[key].integerValue(); }
  bool boolean(std::string_view key) const { return mValues[key].boolValue(); }
  std::string string(std::string_view key) const { return mValues[key].stringValue(); }

  void setInteger(std::string_view key, std::int64_t v) {
    setValue(key, Value(static_cast<long long>(v)));
  }
  void setBool(std::string_view key, bool v) { setValue(key, Value(v)); }
  void setString(std::string_view key, std::string v) { setValue(key, Value(std::move(v))); }
  void setValue(std::string_view key, Value v);
  void remove(std::string_view key);

  // Writes the file if anything changed since it was loaded or last written.
  bool synchronize();
  const std::string& path() const { return mPath; }

 private:
  std::string mPath;
  Value mValues = Value::emptyDictionary();
  bool mDirty = false;
};

}  // namespace core
