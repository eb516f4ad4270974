#pragma once
// Files: packaged resources read by path under the resource folder, and the persistent storage
// folder where the game keeps what it writes (preference store, local settings, screenshots).
#include <optional>
#include <string>

namespace zelk {

class Files {
 public:
  // Resource folder: $ZELK_RESOURCES, else the source tree's resources/ this build was made from.
  static std::string resourceDir();
  static void setResourceDir(std::string dir);
  static std::string resourcePath(const std::string& relative);
  static std::optional<std::string> readResource(const std::string& relative);
  static bool resourceExists(const std::string& relative);

  // Persistent storage folder: --data-dir, else $XDG_DATA_HOME/zelk-drive, else
  // ~/.local/share/zelk-drive. Created on first use.
  static std::string dataDir();
  // The folder dataDir() names, without creating it: for code that asks on every event whether
  // the folder changed (it has made it once already).
  static const std::string& dataDirName();
  static void setDataDir(std::string dir);
  static std::string dataPath(const std::string& relative);

  static std::optional<std::string> readFile(const std::string& path);
  // Replaces `path` atomically: temporary file, flush to disk, rename over the old one.
  static bool writeFileAtomic(const std::string& path, const std::string& contents);
  static bool makeDirs(const std::string& dir);
};

}  // namespace zelk
