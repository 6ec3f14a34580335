// Loading keeps a damaged file aside before anything can overwrite it.
#include "Platform/Core/UserDefaults.h"

#include <sys/stat.h>
#include <memory>

#include "Platform/Core/AtomicFile.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/PropertyList.h"

namespace core {

// Settings live in memory: the constructor loads them, setValue and remove change them and raise
// mDirty, and synchronize writes the whole dictionary back. A setter by itself writes nothing to
// disk, so changes last only once synchronize succeeds.
UserDefaults::UserDefaults(std::string path) : mPath(std::move(path)) {
  struct stat st {};
  if (::stat(mPath.c_str(), &st) != 0) return;  // first run
  if (auto loaded = PropertyList::parseDictionaryFile(mPath)) {
    mValues = std::move(*loaded);
  } else {
    AtomicFile::keepAside(mPath);
  }
}

UserDefaults& UserDefaults::standard() {
  static std::unique_ptr<UserDefaults> instance;
  std::string path = Paths::shared().configurationFolder() + "/" + kFileName;
  if (!instance || instance->path() != path) {
    // Pending changes go to the old path before the instance is replaced, which also ends
    // references returned earlier.
    if (instance) instance->synchronize();
    instance = std::make_unique<UserDefaults>(path);
  }
  return *instance;
}

void UserDefaults::setValue(std::string_view key, Value v) {
  if (v.isNull()) {
    remove(key);
    return;
  }
  // The type is compared too, so a change of type alone is still stored.
  if (mValues[key] == v && mValues[key].type() == v.type()) return;
  mValues.set(key, std::move(v));
  mDirty = true;
}

void UserDefaults::remove(std::string_view key) {
  if (!mValues.contains(key)) return;
  mValues.remove(key);
  mDirty = true;
}

bool UserDefaults::synchronize() {
  if (!mDirty) return true;
  if (!PropertyList::writeFile(mPath, mValues, PropertyList::Format::Xml, AtomicFile::Sync::Full))
    return false;
  // Cleared only after a successful write, so a failed one is retried by the next call.
  mDirty = false;
  return true;
}

}  // namespace core
