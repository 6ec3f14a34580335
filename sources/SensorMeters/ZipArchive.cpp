// minizip does the format; this keeps the half-written file out of the archive's place.
#include "SensorMeters/ZipArchive.h"

#include <minizip/zip.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// One hook serves all archives and stays in force until another, or an empty one, is set.
std::function<bool(ZipArchive::Step)>& failureHook() {
  static std::function<bool(ZipArchive::Step)> hook;
  return hook;
}

// The first test matters because calling an empty std::function throws.
bool fails(ZipArchive::Step step) { return failureHook() && failureHook()(step); }

// Entries above this need the zip64 extra fields.
constexpr unsigned long long kZip64Threshold = 0xffffffffull;

}  // namespace

void ZipArchive::setFailureHookForTesting(std::function<bool(Step)> hook) { failureHook() = std::move(hook); }

ZipArchive::~ZipArchive() { abandon(); }

// Shared by the destructor, a new start and a failed finish. Each half checks its own member and
// clears it, so a repeated call does nothing, and after a successful finish there is nothing left
// to remove.
void ZipArchive::abandon() {
  if (mZip) {
    zipClose(static_cast<zipFile>(mZip), nullptr);
    mZip = nullptr;
  }
  if (!mTemporaryPath.empty()) {
    ::unlink(mTemporaryPath.c_str());
    mTemporaryPath.clear();
  }
}

bool ZipArchive::CreateZipFile2(const std::string& path) {
  abandon();
  mFailed = false;
  mPath = path;
  // The suffix keeps the temporary file in the target's directory, so the final rename stays on
  // one file system and can replace the old archive in one step.
  mTemporaryPath = path + ".partial";
  ::unlink(mTemporaryPath.c_str());
  if (path.empty() || fails(Step::Create)) {
    mTemporaryPath.clear();
    return false;
  }
  mZip = zipOpen64(mTemporaryPath.c_str(), APPEND_STATUS_CREATE);
  if (!mZip) {
    mTemporaryPath.clear();
    return false;
  }
  return true;
}

bool ZipArchive::addFileToZip(const std::string& file, const std::string& newname) {
  // A refusal here leaves mFailed as it was, so an empty name does not spoil the archive. A source
  // that cannot be opened does.
  if (!mZip || mFailed || newname.empty()) return false;
  std::FILE* in = std::fopen(file.c_str(), "rb");
  if (!in) {
    mFailed = true;
    return false;
  }
  struct stat st{};
  const bool haveStat = ::fstat(fileno(in), &st) == 0;
  zip_fileinfo info{};
  std::time_t mtime = haveStat ? st.st_mtime : std::time(nullptr);
  std::tm tm{};
  localtime_r(&mtime, &tm);
  info.tmz_date.tm_sec = static_cast<uInt>(tm.tm_sec);
  info.tmz_date.tm_min = static_cast<uInt>(tm.tm_min);
  info.tmz_date.tm_hour = static_cast<uInt>(tm.tm_hour);
  info.tmz_date.tm_mday = static_cast<uInt>(tm.tm_mday);
  info.tmz_date.tm_mon = static_cast<uInt>(tm.tm_mon);
  // tm_year counts from 1900, so 124 is stored as 2024. The month stays zero-based, as minizip
  // expects.
  info.tmz_date.tm_year = static_cast<uInt>(tm.tm_year + 1900);
  // minizip must be told when the entry is opened, before any byte is written, so the size is
  // taken from the open file beforehand.
  const bool zip64 = haveStat && static_cast<unsigned long long>(st.st_size) >= kZip64Threshold;

  auto* zip = static_cast<zipFile>(mZip);
  bool ok = !fails(Step::OpenEntry) &&
            zipOpenNewFileInZip64(zip, newname.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                  Z_DEFAULT_COMPRESSION, zip64 ? 1 : 0) == ZIP_OK;
  if (ok) {
    std::vector<char> buffer(1 << 16);
    for (;;) {
      const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), in);
      if (n > 0 && (fails(Step::Write) ||
                    zipWriteInFileInZip(zip, buffer.data(), static_cast<unsigned>(n)) != ZIP_OK)) {
        ok = false;
        break;
      }
      // A short read means the end or an error, and ferror tells which. A file of exactly 65536
      // bytes needs a second read, which returns 0 and writes nothing.
      if (n < buffer.size()) {
        ok = ok && !std::ferror(in);
        break;
      }
    }
    // The entry is closed even after a failed write; the hook is asked only once the real close
    // has succeeded.
    const bool closed = zipCloseFileInZip(zip) == ZIP_OK && !fails(Step::CloseEntry);
    ok = ok && closed;
  }
  std::fclose(in);
  // A broken entry spoils the whole archive: it is not finished.
  if (!ok) mFailed = true;
  return ok;
}

bool ZipArchive::CloseZipFile2() {
  if (!mZip) return false;
  const bool closed = zipClose(static_cast<zipFile>(mZip), nullptr) == ZIP_OK;
  // zipClose frees the handle even when it reports an error, so it is forgotten at once; otherwise
  // abandon() would close it again.
  mZip = nullptr;
  // The rename comes last and runs only if all the earlier tests pass, so a failed archive never
  // replaces the old one.
  if (!closed || mFailed || fails(Step::Finish) || std::rename(mTemporaryPath.c_str(), mPath.c_str()) != 0) {
    abandon();
    return false;
  }
  mTemporaryPath.clear();
  return true;
}
