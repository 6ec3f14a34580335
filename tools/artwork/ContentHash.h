// A stable 64-bit FNV-1a hash of texts and files: render signatures must not change between runs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace artwork {

class ContentHash {
 public:
  ContentHash& add(std::string_view bytes);
  ContentHash& add(std::uint64_t value);
  // Adds a file's bytes; false when it cannot be read (the hash then notes the absence).
  bool addFile(const std::filesystem::path& file);
  std::uint64_t value() const { return mValue; }
  std::string hex() const;

 private:
  std::uint64_t mValue = 1469598103934665603ull;
};

}  // namespace artwork
