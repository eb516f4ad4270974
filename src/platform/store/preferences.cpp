#include "platform/store/preferences.h"

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/cached_preferences.h"
#include "platform/store/sqlite_preferences.h"
#include "platform/store/unsaved_preferences.h"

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

// A run on a store that cannot save: what the file holds when it can be read, else the defaults.
// The file is left exactly as it is.
std::shared_ptr<Preferences> unsavedRun(const std::string& path, const SqlitePreferences::Failure& why) {
  SqlitePreferences::Failure readWhy;
  std::error_code ec;
  const bool exists = !path.empty() && fs::exists(path, ec);
  auto store = std::make_shared<UnsavedPreferences>(path, why.reason);
  // A store held for longer than the open's wait would only be waited for once more.
  if (exists && why.kind != SqlitePreferences::Failure::Kind::Busy &&
      SqlitePreferences::readAll(
          path, [&](const std::string& k, Preferences::Value v) { store->keep(k, std::move(v)); }, readWhy)) {
    logError("Preference store \"", path, "\" cannot be written (", why.reason, "); this run reads it ",
             "but saves nothing, and the file is left as it is");
    return store;
  }
  logError("Preference store \"", path, "\" cannot be used (", why.reason,
           exists && readWhy.reason != why.reason ? "; reading it: " + readWhy.reason : std::string(),
           "); values are kept in memory for this run only", exists ? ", and the file is left as it is" : "");
  return std::make_shared<UnsavedPreferences>(path, why.reason);
}

}  // namespace

std::shared_ptr<Preferences> Preferences::open(const std::string& path) {
  SqlitePreferences::Failure why;
  if (auto store = SqlitePreferences::tryOpen(path, why)) return store;
  std::error_code ec;
  if (!why.fileIsBad() || !fs::exists(path, ec)) return unsavedRun(path, why);
  std::string aside;
  if (!moveAside(path, aside)) {
    why.reason += "; it could not be moved aside";
    return unsavedRun(path, why);
  }
  logError("Preference store \"", path, "\" is unreadable (", why.reason, "); moved it to \"", aside,
           "\" and started a fresh store");
  SqlitePreferences::Failure fresh;
  if (auto store = SqlitePreferences::tryOpen(path, fresh)) return store;
  return unsavedRun(path, fresh);
}

std::shared_ptr<Preferences> Preferences::openForReading(const std::string& path, std::string& error) {
  SqlitePreferences::Failure why;
  auto store = std::make_shared<UnsavedPreferences>(path, "opened for reading only");
  if (SqlitePreferences::readAll(
          path, [&](const std::string& k, Preferences::Value v) { store->keep(k, std::move(v)); }, why))
    return store;
  error = "preference store \"" + path + "\" cannot be read (" + why.reason + ")";
  if (why.fileIsBad()) error += "; the game moves it aside and starts afresh when it next runs";
  return nullptr;
}

std::shared_ptr<Preferences> Preferences::openForWriting(const std::string& path, std::string& error) {
  SqlitePreferences::Failure why;
  if (auto store = SqlitePreferences::tryOpen(path, why)) return store;
  error = "preference store \"" + path + "\" cannot be written (" + why.reason + ")";
  if (why.fileIsBad()) error += "; the game moves it aside and starts afresh when it next runs";
  return nullptr;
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
