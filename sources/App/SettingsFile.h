// Reading and writing one settings dictionary file, keeping a damaged file aside.
#pragma once

#include <optional>
#include <string>

#include "Platform/Core/AtomicFile.h"
#include "Platform/Core/Value.h"

class SettingsFile {
 public:
  // What a file got at its last write, and whether that write reached the disk.
  struct WrittenCopy {
    std::string bytes;
    core::AtomicFile::Sync sync = core::AtomicFile::Sync::None;
  };

  // The dictionary the file holds, in any property-list encoding; nullopt when the file is
  // missing or cannot be read as a dictionary. Such a file is first renamed to NAME.bad, so the
  // next write cannot destroy it.
  static std::optional<core::Value> read(const std::string& path);
  // Replaces the file atomically with the dictionary as an XML property list; false on failure,
  // when the old file stays as it was. With `lastWritten`, a file that still exists and would get
  // exactly the bytes written last time, at least as durably, is left as it is; `lastWritten`
  // follows every write.
  static bool write(const std::string& path, const core::Value& dictionary,
                    core::AtomicFile::Sync sync = core::AtomicFile::Sync::Full,
                    WrittenCopy* lastWritten = nullptr);
};
