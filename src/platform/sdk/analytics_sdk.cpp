#include "platform/sdk/analytics_sdk.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <memory>

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/sdk/fill_model.h"

namespace zelk {

namespace {
constexpr const char* kOutboxFile = "analytics.db";
constexpr const char* kSchema =
    "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
    "CREATE TABLE IF NOT EXISTS outbox (id INTEGER PRIMARY KEY AUTOINCREMENT, time TEXT NOT NULL,"
    " name TEXT NOT NULL, duration REAL NOT NULL DEFAULT -1);";

std::unique_ptr<AnalyticsSdk>& slot() {
  static std::unique_ptr<AnalyticsSdk> s;
  return s;
}

struct Db {
  sqlite3* db = nullptr;
  ~Db() { if (db) sqlite3_close(db); }
};

bool openOutbox(const std::string& dataDir, Db& d, bool create) {
  std::string path = dataDir + "/" + kOutboxFile;
  int flags = create ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
  if (sqlite3_open_v2(path.c_str(), &d.db, flags, nullptr) != SQLITE_OK) return false;
  sqlite3_busy_timeout(d.db, 2000);
  if (create && sqlite3_exec(d.db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) return false;
  return true;
}

std::string utcNow() {
  std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}
}  // namespace

AnalyticsSdk& AnalyticsSdk::instance() {
  if (!slot()) slot() = std::make_unique<AnalyticsSdk>();
  return *slot();
}
void AnalyticsSdk::reset() { slot().reset(); }

bool AnalyticsSdk::Init(const std::string& apiKey) {
  started_ = !isPlaceholderId(apiKey);
  if (!started_) logWarning("Analytics SDK not started: invalid or unconfigured key; events stay in the outbox");
  return started_;
}

// One connection per SDK instance (a run), opened on the first event: an advert point costs one
// insert, not an open.
struct AnalyticsSdk::Outbox {
  Db db;
  std::string dir;
};

AnalyticsSdk::AnalyticsSdk() = default;
AnalyticsSdk::~AnalyticsSdk() = default;

std::string AnalyticsSdk::record(const std::string& name, double duration) {
  std::string dir = Files::dataDir();
  if (!outbox_ || outbox_->dir != dir) {
    auto o = std::make_unique<Outbox>();
    o->dir = dir;
    if (!openOutbox(dir, o->db, true)) return "Outbox unavailable";
    outbox_ = std::move(o);
  }
  Db& d = outbox_->db;
  sqlite3_stmt* st = nullptr;
  // Bound parameters: event names come from settings and level numbers, never part of the SQL.
  if (sqlite3_prepare_v2(d.db, "INSERT INTO outbox (time, name, duration) VALUES (?, ?, ?)", -1, &st, nullptr) != SQLITE_OK)
    return "Outbox unavailable";
  std::string now = utcNow();
  sqlite3_bind_text(st, 1, now.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(st, 2, name.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_double(st, 3, duration);
  int rc = sqlite3_step(st);
  sqlite3_finalize(st);
  return rc == SQLITE_DONE ? "Queued" : "Outbox write failed";
}

std::string AnalyticsSdk::LogEvent(const std::string& name) { return record(name, -1); }

void AnalyticsSdk::StartTimedEvent(const std::string& name, double gameSeconds) {
  for (auto& [n, start] : timed_)
    if (n == name) {
      start = gameSeconds;
      return;
    }
  timed_.emplace_back(name, gameSeconds);
}

std::string AnalyticsSdk::EndTimedEvent(const std::string& name, double gameSeconds) {
  for (size_t i = 0; i < timed_.size(); ++i)
    if (timed_[i].first == name) {
      double duration = gameSeconds - timed_[i].second;
      timed_.erase(timed_.begin() + long(i));
      return record(name, duration < 0 ? 0 : duration);
    }
  return "Not started";
}

std::vector<AnalyticsEvent> AnalyticsSdk::list(const std::string& dataDir) {
  std::vector<AnalyticsEvent> out;
  Db d;
  if (!openOutbox(dataDir, d, false)) return out;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(d.db, "SELECT id, time, name, duration FROM outbox ORDER BY id", -1, &st, nullptr) != SQLITE_OK)
    return out;
  while (sqlite3_step(st) == SQLITE_ROW) {
    AnalyticsEvent e;
    e.id = sqlite3_column_int64(st, 0);
    e.time = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    e.name = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
    e.durationSeconds = sqlite3_column_double(st, 3);
    out.push_back(std::move(e));
  }
  sqlite3_finalize(st);
  return out;
}

}  // namespace zelk
