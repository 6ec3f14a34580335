// OpenAL buffers of decoded sound files, made once per file and shared by effects and tracks.
#pragma once

#include <AL/al.h>

#include <filesystem>
#include <string>
#include <unordered_map>

namespace dev {

class OpenAlBufferCache {
 public:
  struct Entry {
    ALuint buffer = 0;
    double duration = 0;
  };

  OpenAlBufferCache() = default;
  OpenAlBufferCache(const OpenAlBufferCache&) = delete;
  OpenAlBufferCache& operator=(const OpenAlBufferCache&) = delete;

  // The buffer of a file, decoded on first use; buffer 0 when the file cannot be read (not
  // remembered, so a file that appears later is found). Needs the device's context current.
  Entry get(const std::filesystem::path& file);
  // Deletes every buffer; no source may still use one.
  void clear();

 private:
  std::unordered_map<std::string, Entry> mEntries;
};

}  // namespace dev
