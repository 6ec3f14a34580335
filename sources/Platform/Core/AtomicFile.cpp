// Temporary file, write, fsync, close, rename: each step checked, each failure cleaned up.
#include "Platform/Core/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "Platform/Core/Format.h"
#include "Platform/Core/WriteFailures.h"

namespace core {

namespace {
AtomicFile::StepHook& hook() {
  static AtomicFile::StepHook h;
  return h;
}

int injected(AtomicFile::Step step) {
  auto& h = hook();
  return h ? h(step) : 0;
}

std::string folderOf(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool fail(std::string* error, const std::string& what, int err) {
  if (error) *error = what + ": " + std::strerror(err);
  return false;
}

bool writeAll(int fd, const char* p, std::size_t n, int& err) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      err = errno;
      return false;
    }
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

// 0 when the new contents are in place, else the errno of the step that failed.
int replace(const std::string& path, std::string_view bytes, AtomicFile::Sync sync) {
  using Step = AtomicFile::Step;
  auto slash = path.rfind('/');
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  if (base.empty()) return EISDIR;
  std::string folder = folderOf(path);

  // A name of our own beside the target (same file system, so the rename is atomic); O_EXCL and
  // a fresh suffix per attempt keep two writers apart. Created 0666 less the umask, like any file.
  static std::atomic<unsigned> counter{0};
  std::string temp;
  int fd = -1;
  int err = injected(Step::Create);
  if (err) return err;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    auto stamp = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    temp = folder + "/." + base +
           format(".tmp-%d-%u-%llx", static_cast<int>(::getpid()), counter.fetch_add(1),
                  stamp & 0xFFFFFFull);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return errno;
  }
  if (fd < 0) return EEXIST;

  auto abandon = [&](int e) {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    return e;
  };

  if ((err = injected(Step::Write)) != 0) {
    int ignored = 0;
    writeAll(fd, bytes.data(), bytes.size() / 2, ignored);
    return abandon(err);
  }
  if (!writeAll(fd, bytes.data(), bytes.size(), err)) return abandon(err);
  if (sync == AtomicFile::Sync::Full) {
    if ((err = injected(Step::Sync)) != 0) return abandon(err);
    if (::fsync(fd) != 0) return abandon(errno);
  }
  if ((err = injected(Step::Close)) != 0) return abandon(err);
  int closed = ::close(fd);
  fd = -1;
  if (closed != 0) return abandon(errno);
  if ((err = injected(Step::Rename)) != 0) return abandon(err);
  if (::rename(temp.c_str(), path.c_str()) != 0) return abandon(errno);

  if (sync == AtomicFile::Sync::Full) {
    // The new directory entry must reach the disk too; the data is already in place if this fails.
    int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
      ::fsync(dfd);
      ::close(dfd);
    }
  }
  return 0;
}

}  // namespace

void AtomicFile::setStepHookForTesting(StepHook h) { hook() = std::move(h); }

bool AtomicFile::write(const std::string& path, const Data& bytes, Sync sync, std::string* error) {
  return write(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
               sync, error);
}

bool AtomicFile::write(const std::string& path, std::string_view bytes, Sync sync, std::string* error) {
  const int err = replace(path, bytes, sync);
  if (err != 0) {
    WriteFailures::failed(path, err);
    return fail(error, path, err);
  }
  WriteFailures::succeeded(path);
  return true;
}

bool AtomicFile::keepAside(const std::string& path, std::string* error) {
  if (::rename(path.c_str(), asidePath(path).c_str()) != 0) return fail(error, path, errno);
  return true;
}

}  // namespace core
