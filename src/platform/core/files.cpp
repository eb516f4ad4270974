/*
 * Resolves the resource and data folders, reads whole files and replaces files on disk. Each
 * folder is worked out on first request, from the environment or a fallback, and kept in a
 * file-level string that its setter overwrites; the path helpers prepend it to a relative name. A
 * failed read gives nullopt, while a failed replacement is logged and returns false.
 */
#include "platform/core/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/core/log.h"

namespace zelk {
namespace fs = std::filesystem;
namespace {
std::string g_resourceDir, g_dataDir;
}

std::string Files::resourceDir() {
  if (g_resourceDir.empty()) {
    // An empty variable counts as unset. The choice is kept, so later changes to the environment
    // are not noticed.
    const char* env = std::getenv("ZELK_RESOURCES");
    g_resourceDir = env && *env ? env : ZELK_RESOURCE_DIR;
  }
  return g_resourceDir;
}
void Files::setResourceDir(std::string dir) { g_resourceDir = std::move(dir); }

std::string Files::resourcePath(const std::string& relative) { return resourceDir() + "/" + relative; }

std::optional<std::string> Files::readResource(const std::string& relative) {
  // Resource paths stay inside the resource folder.
  if (relative.find("..") != std::string::npos || (!relative.empty() && relative[0] == '/')) return std::nullopt;
  return readFile(resourcePath(relative));
}

bool Files::resourceExists(const std::string& relative) {
  if (relative.find("..") != std::string::npos) return false;
  std::error_code ec;
  return fs::is_regular_file(resourcePath(relative), ec);
}

std::string Files::dataDir() {
  if (g_dataDir.empty()) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (xdg && *xdg) g_dataDir = std::string(xdg) + "/zelk-drive";
    else if (home && *home) g_dataDir = std::string(home) + "/.local/share/zelk-drive";
    else g_dataDir = "./zelk-data";
  }
  // Runs on every call, so a folder deleted meanwhile is made again.
  makeDirs(g_dataDir);
  return g_dataDir;
}
const std::string& Files::dataDirName() {
  if (g_dataDir.empty()) dataDir();
  return g_dataDir;
}
void Files::setDataDir(std::string dir) {
  g_dataDir = std::move(dir);
  makeDirs(g_dataDir);
}
std::string Files::dataPath(const std::string& relative) { return dataDir() + "/" + relative; }

std::optional<std::string> Files::readFile(const std::string& path) {
  // Straight into a string of the file's size: a level scene is megabytes, and a stream buffer
  // would grow by doubling and then be copied out once more.
  // Only regular files: a folder opens as a stream too, and reports a size of 2^63 - 1.
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  // Opening at the end lets tellg give the size, hence the seek back before reading.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamoff size = in.tellg();
  if (size < 0) return std::nullopt;
  std::string text(size_t(size), '\0');
  in.seekg(0);
  if (size > 0 && !in.read(text.data(), size)) return std::nullopt;
  // A file that grew since its size was taken is read to its end.
  for (char buf[4096]; in.read(buf, sizeof buf) || in.gcount() > 0;) text.append(buf, size_t(in.gcount()));
  return text;
}

bool Files::makeDirs(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  // Judged by the error code because create_directories also returns false when the folder already
  // exists.
  return !ec;
}

bool Files::writeFileAtomic(const std::string& path, const std::string& contents) {
  // Beside the target, since rename cannot cross filesystems.
  std::string tmp = path + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    logError("Cannot write \"", path, "\": ", std::strerror(errno));
    return false;
  }
  size_t done = 0;
  // One write may take only part of the data: if 4 of 10 bytes go out, the next call starts at
  // offset 4 and asks for 6.
  while (done < contents.size()) {
    ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      logError("Cannot write \"", path, "\": ", std::strerror(errno));
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    done += size_t(n);
  }
  // The data must reach the disk before the rename, or a crash could leave the final name on an
  // incomplete file. The descriptor is closed even when the flush failed.
  bool ok = ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
    logError("Cannot replace \"", path, "\": ", std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
  }
  // Make the rename itself durable.
  std::string dir = fs::path(path).parent_path().string();
  // A bare file name has an empty parent, so the current folder is opened.
  int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

}  // namespace zelk
