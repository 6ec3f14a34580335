// Remembers which signature each written picture was drawn from, so unchanged ones are skipped.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace artwork {

class RenderCache {
 public:
  // A missing or damaged cache is an empty one: everything is drawn again.
  static RenderCache load(const std::filesystem::path& file);
  bool save(const std::filesystem::path& file) const;

  bool matches(const std::string& output, const std::string& signature) const;
  void set(const std::string& output, const std::string& signature) { mEntries[output] = signature; }
  void erase(const std::string& output) { mEntries.erase(output); }
  const std::map<std::string, std::string>& entries() const { return mEntries; }

 private:
  std::map<std::string, std::string> mEntries;  // output file name -> signature
};

}  // namespace artwork
