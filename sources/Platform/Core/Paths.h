// Where the program keeps its files: documents, configuration, temporary, outbox and bundle
// folders.
#pragma once

#include <optional>
#include <string>
#include <vector>
#include <string_view>

namespace core {

// By default the XDG base directories: documents in $XDG_DATA_HOME/orvanta/Documents, the outbox
// beside them, configuration in $XDG_CONFIG_HOME/orvanta (falling back to ~/.local/share and
// ~/.config), and a private temporary folder made with mkdtemp under $TMPDIR or /tmp.
// `underHome(DIR)` (the --home option) puts them all in one folder: DIR/Documents, DIR/Config,
// DIR/tmp, DIR/Outbox. Folders are created (0700) when first asked for. The bundle folder is
// <executable's folder>/bundle unless set.
class Paths {
 public:
  static Paths fromEnvironment();
  static Paths underHome(const std::string& dir);

  // The process-wide folders; start-up replaces them when --home is given.
  static Paths& shared();
  static void setShared(Paths paths);

  std::string documentsFolder() const;
  std::string configurationFolder() const;
  std::string temporaryFolder() const;
  std::string outboxFolder() const;
  // Where saved photographs go: the user's XDG pictures folder (XDG_PICTURES_DIR in
  // user-dirs.dirs, else ~/Pictures) + "/Orvanta"; DIR/Pictures/Orvanta under a home folder.
  std::string picturesFolder() const;
  std::string bundleFolder() const { return mBundle; }
  void setBundleFolder(std::string folder) { mBundle = std::move(folder); }

  // A file name or relative path taken from settings, as a path inside `folder`; nullopt when it
  // is empty, absolute, has a ".." part or a NUL, names the folder itself, or would lead outside
  // the folder through a symbolic link.
  static std::optional<std::string> confine(const std::string& folder,
                                            std::string_view relativeName);
  // Creates the folder and its parents (0700); false when it cannot.
  static bool makeFolders(const std::string& folder);
  static std::string executableFolder();
  // Where the bundle may lie, in the order it is looked for: beside the executable (the build
  // tree) and in ../share/orvanta relative to it (an installed or staged copy).
  static std::vector<std::string> bundleCandidates();
  // The first candidate that is a folder holding `marker`, or empty.
  static std::string findBundleFolder(const std::string& marker);

 private:
  std::string mDocuments;
  std::string mConfiguration;
  std::string mOutbox;
  std::string mPictures;
  std::string mBundle;
  // A fixed temporary folder (home mode), or empty: made with mkdtemp under mTemporaryParent.
  std::string mTemporaryFixed;
  std::string mTemporaryParent;
  std::string mTemporaryFallback;
  mutable std::string mTemporaryMade;
};

}  // namespace core
