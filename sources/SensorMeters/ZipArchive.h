// A one-shot zip writer over minizip: entries deflated at the default level, the file's bytes
// streamed, zip64 when an entry needs it; the archive appears under its name only when finished.
#pragma once

#include <functional>
#include <string>

class ZipArchive {
 public:
  ZipArchive() = default;
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  // Starts a new archive for `path` (written beside it under a temporary name); false when it
  // cannot be created.
  bool CreateZipFile2(const std::string& path);
  // Adds the file's bytes as one entry named `newname`; false when it could not be written.
  bool addFileToZip(const std::string& file, const std::string& newname);
  // Finishes the archive and puts it in place, replacing an old one; false when that fails (the
  // half-written file is removed, the old archive is left alone).
  bool CloseZipFile2();

  // Steps a test can make fail (the tests run as root, where permissions do not stop a write).
  enum class Step { Create, OpenEntry, Write, CloseEntry, Finish };
  static void setFailureHookForTesting(std::function<bool(Step)> fails);

 private:
  void abandon();

  void* mZip = nullptr;
  std::string mPath;
  std::string mTemporaryPath;
  bool mFailed = false;
};
