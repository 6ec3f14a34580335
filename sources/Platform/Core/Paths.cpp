// Folder lookup from the environment, creation on demand, and confinement of relative names.
#include "Platform/Core/Paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace core {

namespace {
// An environment variable that holds an absolute path, as XDG asks; anything else is ignored.
std::string absoluteEnv(const char* name) {
  const char* v = std::getenv(name);
  return v && v[0] == '/' ? std::string(v) : std::string();
}

// HOME wins when it is absolute; otherwise the password database is asked about the real user id,
// and a missing or relative folder there leaves /tmp.
std::string homeFolder() {
  std::string home = absoluteEnv("HOME");
  if (!home.empty()) return home;
  std::vector<char> buf(16384);
  struct passwd pw {};
  struct passwd* found = nullptr;
  if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir &&
      found->pw_dir[0] == '/')
    return found->pw_dir;
  return "/tmp";
}

// "/a//" becomes "/a", while a lone "/" stays as it is instead of turning into an empty string.
std::string withoutTrailingSlash(std::string s) {
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

// The first bundle candidate that exists, else the build tree's place (reported by the caller).
std::string defaultBundle() {
  auto candidates = Paths::bundleCandidates();
  for (const auto& c : candidates) {
    std::error_code ec;
    // The error_code overload makes a candidate that cannot be examined count as absent instead of
    // throwing.
    if (std::filesystem::is_directory(c, ec)) return c;
  }
  return candidates.front();
}

// XDG_PICTURES_DIR from user-dirs.dirs: a quoted "$HOME/…" or absolute path; anything else is ignored.
std::string xdgPicturesFolder(const std::string& home, const std::string& config) {
  std::FILE* f = std::fopen((config + "/user-dirs.dirs").c_str(), "r");
  std::string found;
  if (f) {
    char line[4096];
    while (std::fgets(line, sizeof line, f)) {
      std::string l(line);
      const std::string key = "XDG_PICTURES_DIR=\"";
      // The key must start the line, so commented-out or indented entries do not match.
      if (l.rfind(key, 0) != 0) continue;
      const std::size_t end = l.find('"', key.size());
      if (end == std::string::npos) continue;
      std::string v = l.substr(key.size(), end - key.size());
      // Cutting five characters keeps the slash: with home "/home/u", "$HOME/Photos" becomes
      // "/home/u/Photos".
      if (v.rfind("$HOME/", 0) == 0) v = home + v.substr(5);
      // The loop goes on after a match, so the last acceptable line wins; a rejected one leaves
      // the earlier find in place.
      if (!v.empty() && v[0] == '/' && v.find("/../") == std::string::npos) found = withoutTrailingSlash(v);
    }
    std::fclose(f);
  }
  return found.empty() ? home + "/Pictures" : found;
}

// The result of makeFolders is not passed on: the path comes back even when the folder could not
// be created, and the caller learns of it on first use.
const std::string& made(const std::string& folder) {
  Paths::makeFolders(folder);
  return folder;
}
}  // namespace

// Only works out names; nothing is created until a folder is asked for. mTemporaryFixed stays
// empty, which is what sends temporaryFolder to mkdtemp.
Paths Paths::fromEnvironment() {
  Paths p;
  std::string home = homeFolder();
  std::string data = absoluteEnv("XDG_DATA_HOME");
  if (data.empty()) data = home + "/.local/share";
  std::string config = absoluteEnv("XDG_CONFIG_HOME");
  if (config.empty()) config = home + "/.config";
  std::string tmp = absoluteEnv("TMPDIR");
  if (tmp.empty()) tmp = "/tmp";
  data = withoutTrailingSlash(data) + "/orvanta";
  p.mDocuments = data + "/Documents";
  p.mOutbox = data + "/Outbox";
  p.mConfiguration = withoutTrailingSlash(config) + "/orvanta";
  p.mPictures = xdgPicturesFolder(home, withoutTrailingSlash(config)) + "/Orvanta";
  p.mTemporaryParent = withoutTrailingSlash(tmp);
  p.mTemporaryFallback = data + "/tmp";
  p.mBundle = defaultBundle();
  return p;
}

Paths Paths::underHome(const std::string& dir) {
  Paths p;
  std::string base = dir.empty() ? std::string(".") : withoutTrailingSlash(dir);
  if (base[0] != '/') {
    std::error_code ec;
    auto abs = std::filesystem::absolute(base, ec);
    // Making the path absolute keeps the folders in place if the working directory changes later.
    // For "." in /work, absolute gives "/work/.", normalising "/work/", and the last step "/work".
    if (!ec) base = withoutTrailingSlash(abs.lexically_normal().string());
  }
  p.mDocuments = base + "/Documents";
  p.mConfiguration = base + "/Config";
  p.mOutbox = base + "/Outbox";
  p.mPictures = base + "/Pictures/Orvanta";
  p.mTemporaryFixed = base + "/tmp";
  p.mBundle = defaultBundle();
  return p;
}

namespace {
std::unique_ptr<Paths>& sharedSlot() {
  static std::unique_ptr<Paths> slot;
  return slot;
}
}  // namespace

Paths& Paths::shared() {
  auto& slot = sharedSlot();
  if (!slot) slot = std::make_unique<Paths>(fromEnvironment());
  return *slot;
}

// Replacing the slot destroys the former Paths, so a reference kept from shared() no longer holds
// after this call. Set before the first shared(), it also keeps the environment from being read.
void Paths::setShared(Paths paths) { sharedSlot() = std::make_unique<Paths>(std::move(paths)); }

std::string Paths::documentsFolder() const { return made(mDocuments); }
std::string Paths::configurationFolder() const { return made(mConfiguration); }
std::string Paths::outboxFolder() const { return made(mOutbox); }
std::string Paths::picturesFolder() const { return made(mPictures); }

std::string Paths::temporaryFolder() const {
  if (!mTemporaryFixed.empty()) return made(mTemporaryFixed);
  struct stat st {};
  // The folder made earlier is reused only while it still exists; if it was removed, a new one is
  // made. lstat does not follow links, so a symbolic link now standing at that name is not
  // accepted.
  if (!mTemporaryMade.empty() && ::lstat(mTemporaryMade.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
    return mTemporaryMade;
  std::string pattern = mTemporaryParent + "/orvanta-XXXXXX";
  std::vector<char> buf(pattern.begin(), pattern.end());
  // mkdtemp writes the chosen name over the X's, so it needs a writable buffer that ends in NUL.
  buf.push_back('\0');
  if (::mkdtemp(buf.data())) {
    mTemporaryMade = buf.data();
    return mTemporaryMade;
  }
  // Never a guessable shared name: without a usable $TMPDIR the files stay in our own data folder.
  return made(mTemporaryFallback);
}

// Tries the deepest folder first and climbs only when a parent is missing. For /a/b/c with just /a
// present, the first mkdir fails with ENOENT, the recursion makes /a/b, and the last line makes c.
bool Paths::makeFolders(const std::string& folder) {
  if (folder.empty()) return false;
  if (::mkdir(folder.c_str(), 0700) == 0) return true;
  if (errno == EEXIST) {
    struct stat st {};
    // stat follows links, so a symbolic link to a folder counts as the folder, while a plain file
    // of that name is a failure.
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  }
  if (errno != ENOENT) return false;
  auto slash = folder.rfind('/');
  if (slash == std::string::npos || slash == 0) return false;
  if (!makeFolders(folder.substr(0, slash))) return false;
  // EEXIST is accepted in case another process made the folder since the first attempt.
  return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

std::string Paths::executableFolder() {
  std::vector<char> buf(4096);
  ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return ".";
  // readlink adds no NUL, so the length it returned marks the end of the path.
  std::string exe(buf.data(), static_cast<std::size_t>(n));
  auto slash = exe.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : exe.substr(0, slash);
}

std::vector<std::string> Paths::bundleCandidates() {
  std::filesystem::path exe(executableFolder());
  // An executable in /usr/bin gives /usr/bin/bundle, then /usr/share/orvanta.
  return {(exe / "bundle").string(), (exe.parent_path() / "share" / "orvanta").lexically_normal().string()};
}

std::string Paths::findBundleFolder(const std::string& marker) {
  for (const auto& c : bundleCandidates()) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(std::filesystem::path(c) / marker, ec)) return c;
  }
  return {};
}

std::optional<std::string> Paths::confine(const std::string& folder, std::string_view name) {
  if (folder.empty() || name.empty() || name.front() == '/') return std::nullopt;
  if (name.find('\0') != std::string_view::npos) return std::nullopt;
  std::string relative;
  std::size_t start = 0;
  // Rebuilds the name part by part, dropping empty and "." parts: "a//./b" becomes "a/b". A ".."
  // is refused even where it would stay inside, as in "a/../b".
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view part = name.substr(start, end - start);
    if (part == "..") return std::nullopt;
    if (!part.empty() && part != ".") {
      if (!relative.empty()) relative += '/';
      relative.append(part);
    }
    start = end + 1;
  }
  if (relative.empty()) return std::nullopt;
  std::string base = withoutTrailingSlash(folder);
  std::string path = (base == "/" ? std::string() : base) + "/" + relative;

  // Lexically inside; now make sure no symbolic link on the way leads out.
  namespace fs = std::filesystem;
  std::error_code ec1, ec2;
  // weakly_canonical resolves links in the part that exists and accepts a tail that does not, so
  // the name of a file still to be created can be checked.
  fs::path realFolder = fs::weakly_canonical(fs::path(base), ec1);
  fs::path realPath = fs::weakly_canonical(fs::path(path), ec2);
  if (ec1 || ec2) return std::nullopt;
  std::string f = realFolder.string(), p = realPath.string();
  // The closing slash makes the prefix end at a folder boundary; without it "/data/docs2/x" would
  // pass as inside "/data/docs".
  if (f != "/") f += '/';
  if (p.size() <= f.size() || p.compare(0, f.size(), f) != 0) return std::nullopt;
  return path;
}

}  // namespace core
