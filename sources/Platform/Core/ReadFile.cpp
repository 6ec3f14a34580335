// Whole-file reads through POSIX calls, so no exception can come out of them.
#include "Platform/Core/ReadFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace core {

// The file is opened first and then examined through its descriptor, so the checks and the reads
// concern the same file even if the path is replaced meanwhile. The size from fstat is just a
// starting guess: the loop reads until end of file, growing the buffer as needed, and the final
// resize trims it to what arrived.
std::optional<Data> readFileContents(const std::string& path, std::size_t maxBytes,
                                     std::string* error) {
  auto fail = [&](const std::string& what) -> std::optional<Data> {
    if (error) *error = what;
    return std::nullopt;
  };
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return fail(path + ": " + std::strerror(errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail(path + ": not a regular file");
  }
  if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
    ::close(fd);
    return fail(path + ": file too large");
  }
  Data out(static_cast<std::size_t>(st.st_size));
  std::size_t used = 0;
  for (;;) {
    if (used == out.size()) {
      // The file may have grown since fstat; read on up to the limit.
      if (out.size() > maxBytes) break;
      // One byte beyond the limit is enough to prove the file too large.
      out.resize(std::min(maxBytes + 1, out.size() + 4096));
    }
    ssize_t n = ::read(fd, out.data() + used, out.size() - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Saved because close may overwrite errno.
      int e = errno;
      ::close(fd);
      return fail(path + ": " + std::strerror(e));
    }
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (used > maxBytes) return fail(path + ": file too large");
  out.resize(used);
  return out;
}

}  // namespace core
