#include "platform/store/preferences.h"

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/cached_preferences.h"
#include "platform/store/sqlite_preferences.h"

namespace zelk {
namespace {

namespace fs = std::filesystem;

// "<name>.corrupt-<unix time>", with a counter when that name is taken already.
std::string asideName(const std::string& path) {
  std::string base = path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  std::string name = base;
  std::error_code ec;
  for (int n = 1; fs::exists(name, ec); ++n) name = base + "-" + std::to_string(n);
  return name;
}

// Moves the file and its write-ahead log out of the way; the shared-memory index is rebuilt by
// SQLite and is simply dropped.
bool moveAside(const std::string& path, std::string& aside) {
  aside = asideName(path);
  std::error_code ec;
  fs::rename(path, aside, ec);
  if (ec) return false;
  if (fs::exists(path + "-wal", ec)) fs::rename(path + "-wal", aside + "-wal", ec);
  fs::remove(path + "-shm", ec);
  return true;
}

std::shared_ptr<Preferences> memoryFallback(const std::string& path, const std::string& reason) {
  logError("Preference store \"", path, "\" cannot be used (", reason,
           "); values are kept in memory for this run only");
  return Preferences::inMemory();
}

}  // namespace

std::shared_ptr<Preferences> Preferences::open(const std::string& path) {
  SqlitePreferences::Failure why;
  if (auto store = SqlitePreferences::tryOpen(path, why)) return store;
  std::error_code ec;
  if (!why.fileIsBad || !fs::exists(path, ec)) return memoryFallback(path, why.reason);
  std::string aside;
  if (!moveAside(path, aside)) return memoryFallback(path, why.reason + "; it could not be moved aside");
  logError("Preference store \"", path, "\" is unreadable (", why.reason, "); moved it to \"", aside,
           "\" and started a fresh store");
  SqlitePreferences::Failure fresh;
  if (auto store = SqlitePreferences::tryOpen(path, fresh)) return store;
  return memoryFallback(path, fresh.reason);
}

std::shared_ptr<Preferences> Preferences::inMemory() { return std::make_shared<CachedPreferences>(); }

Preferences& prefs() {
  if (Engine* e = Engine::current())
    if (Preferences* p = e->service<Preferences>()) return *p;
  // A run without a store keeps going; progress simply does not outlive it.
  static std::shared_ptr<Preferences> fallback;
  if (!fallback) {
    logError("No preference store is set up; values are kept in memory for this run only");
    fallback = Preferences::inMemory();
  }
  return *fallback;
}

}  // namespace zelk
