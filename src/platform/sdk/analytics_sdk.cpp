#include "platform/sdk/analytics_sdk.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <memory>

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/sdk/fill_model.h"

namespace zelk {

namespace {
constexpr const char* kOutboxFile = "analytics.db";
constexpr const char* kPendingFile = "analytics.pending";
constexpr const char* kSchema =
    "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
    // Rows are never deleted, so the plain row id already counts up; AUTOINCREMENT would cost a
    // second table write per event.
    "CREATE TABLE IF NOT EXISTS outbox (id INTEGER PRIMARY KEY, time TEXT NOT NULL,"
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

constexpr size_t kTimeChars = 20;  // "YYYY-MM-DDTHH:MM:SSZ"

// The time text of the current second, formatted once per second.
const char* utcNow() {
  static std::time_t last = -1;
  static char text[kTimeChars + 1] = {};
  std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  if (t != last) {
    last = t;
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    std::memcpy(text, buf, kTimeChars);
  }
  return text;
}

// Events not yet in the outbox table: a small file mapped into memory. Storing an event is a
// copy into the mapping, that is into the system's page cache, which outlives the process: an
// event stored before a kill -9 is in the file, and the next run moves it into the table (the
// listing reads it from there too). The file is moved into the table in one transaction at most
// once a second, when it fills, and when the SDK ends. One process holds it at a time (a lock);
// another one writes its events straight into the table.
//
// Layout: "ZELKEVT1", the used byte count (u32), then records of name length (u32), duration
// (f64), the time text (20 bytes) and the name.
constexpr char kPendingMagic[8] = {'Z', 'E', 'L', 'K', 'E', 'V', 'T', '1'};
constexpr size_t kPendingHeader = 12;
constexpr size_t kRecordHead = 4 + 8 + kTimeChars;
constexpr size_t kPendingBytes = 64 << 10;

// Calls fn(time, name, duration) for each whole record of a journal's bytes; a damaged tail
// (a record cut short, a length beyond the file, no name or no time text) ends the walk.
template <class F>
void forEachPending(const char* base, size_t size, F fn) {
  if (size < kPendingHeader || std::memcmp(base, kPendingMagic, 8) != 0) return;
  uint32_t used = 0;
  std::memcpy(&used, base + 8, 4);
  size_t end = std::min(size, kPendingHeader + size_t(used));
  for (size_t at = kPendingHeader; at + kRecordHead <= end;) {
    uint32_t len = 0;
    double duration = 0;
    std::memcpy(&len, base + at, 4);
    std::memcpy(&duration, base + at + 4, 8);
    const char* time = base + at + 12;
    if (len == 0 || at + kRecordHead + len > end || time[0] < '0' || time[0] > '9' || time[kTimeChars - 1] != 'Z') return;
    fn(std::string_view(time, kTimeChars), std::string_view(base + at + kRecordHead, len), duration);
    at += kRecordHead + len;
  }
}

class PendingEvents {
 public:
  ~PendingEvents() {
    if (base_) munmap(base_, kPendingBytes);
    if (fd_ >= 0) close(fd_);  // also releases the lock
  }
  bool open(const std::string& path) {
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0 || flock(fd_, LOCK_EX | LOCK_NB) != 0) return false;
    // The blocks are reserved, not just the length set: a store into a page the disk has no
    // room for would kill the process.
    if (posix_fallocate(fd_, 0, off_t(kPendingBytes)) != 0) return false;
    void* m = mmap(nullptr, kPendingBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
    if (m == MAP_FAILED) return false;
    base_ = static_cast<char*>(m);
    if (std::memcmp(base_, kPendingMagic, 8) != 0) {
      std::memcpy(base_, kPendingMagic, 8);
      setUsed(0);
    }
    return true;
  }
  uint32_t used() const {
    uint32_t u = 0;
    std::memcpy(&u, base_ + 8, 4);
    return std::min<uint32_t>(u, kPendingBytes - kPendingHeader);
  }
  // False when the record does not fit in what is left.
  bool append(const char* time, const std::string& name, double duration) {
    size_t at = kPendingHeader + used(), need = kRecordHead + name.size();
    if (at + need > kPendingBytes) return false;
    uint32_t len = uint32_t(name.size());
    std::memcpy(base_ + at, &len, 4);
    std::memcpy(base_ + at + 4, &duration, 8);
    std::memcpy(base_ + at + 12, time, kTimeChars);
    std::memcpy(base_ + at + kRecordHead, name.data(), name.size());
    // The count last: a record is counted only once it is whole.
    setUsed(uint32_t(at + need - kPendingHeader));
    return true;
  }
  template <class F>
  void forEach(F fn) const { forEachPending(base_, kPendingHeader + used(), fn); }
  void clear() { setUsed(0); }
  bool fits(size_t nameBytes) const { return kPendingHeader + used() + kRecordHead + nameBytes <= kPendingBytes; }

 private:
  void setUsed(uint32_t u) { std::memcpy(base_ + 8, &u, 4); }
  int fd_ = -1;
  char* base_ = nullptr;
};
}  // namespace

AnalyticsSdk& AnalyticsSdk::instance() {
  if (!slot()) slot() = std::make_unique<AnalyticsSdk>();
  return *slot();
}
void AnalyticsSdk::reset() { slot().reset(); }
bool AnalyticsSdk::exists() { return slot() != nullptr; }

bool AnalyticsSdk::Init(const std::string& apiKey) {
  started_ = !isPlaceholderId(apiKey);
  if (!started_) logWarning("Analytics SDK not started: invalid or unconfigured key; events stay in the outbox");
  return started_;
}

// One connection and one insert statement per SDK instance (a run), opened on the first event,
// and the pending file beside the table.
struct AnalyticsSdk::Outbox {
  // Pending events are moved this many rows to a statement: one statement per row would cost
  // more than the rows themselves.
  static constexpr int kBatchRows = 32;
  struct Row {
    std::string_view time, name;
    double duration;
  };
  Db db;
  sqlite3_stmt* insert = nullptr;
  sqlite3_stmt* insertBatch = nullptr;
  std::string dir;
  std::unique_ptr<PendingEvents> pending;  // null when another process holds it
  std::chrono::steady_clock::time_point lastMove = std::chrono::steady_clock::now();
  ~Outbox() {
    if (insert) sqlite3_finalize(insert);
    if (insertBatch) sqlite3_finalize(insertBatch);
  }
  bool insertRows(const Row* rows) {
    if (!insertBatch) {
      std::string sql = "INSERT INTO outbox (time, name, duration) VALUES (?, ?, ?)";
      for (int i = 1; i < kBatchRows; ++i) sql += ", (?, ?, ?)";
      if (sqlite3_prepare_v2(db.db, sql.c_str(), -1, &insertBatch, nullptr) != SQLITE_OK) return false;
    }
    for (int i = 0; i < kBatchRows; ++i) {
      sqlite3_bind_text(insertBatch, 3 * i + 1, rows[i].time.data(), int(rows[i].time.size()), SQLITE_STATIC);
      sqlite3_bind_text(insertBatch, 3 * i + 2, rows[i].name.data(), int(rows[i].name.size()), SQLITE_STATIC);
      sqlite3_bind_double(insertBatch, 3 * i + 3, rows[i].duration);
    }
    bool done = sqlite3_step(insertBatch) == SQLITE_DONE;
    sqlite3_reset(insertBatch);
    sqlite3_clear_bindings(insertBatch);
    return done;
  }
  bool insertRow(std::string_view time, std::string_view name, double duration) {
    // Bound parameters: event names come from settings and level numbers, never part of the SQL.
    sqlite3_bind_text(insert, 1, time.data(), int(time.size()), SQLITE_STATIC);
    sqlite3_bind_text(insert, 2, name.data(), int(name.size()), SQLITE_STATIC);
    sqlite3_bind_double(insert, 3, duration);
    bool done = sqlite3_step(insert) == SQLITE_DONE;
    // SQLITE_STATIC: the texts outlive the step, so they are not copied first; the statement lets
    // go of them at once.
    sqlite3_reset(insert);
    sqlite3_clear_bindings(insert);
    return done;
  }
  // Moves the pending file into the table in one transaction; the file is emptied only after
  // the commit, so a failure leaves every event where it was.
  bool movePending() {
    lastMove = std::chrono::steady_clock::now();
    if (!pending || pending->used() == 0) return true;
    if (sqlite3_exec(db.db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    bool ok = true;
    Row rows[kBatchRows];
    int held = 0;
    pending->forEach([&](std::string_view time, std::string_view name, double duration) {
      rows[held++] = {time, name, duration};
      if (held == kBatchRows) {
        ok = ok && insertRows(rows);
        held = 0;
      }
    });
    for (int i = 0; i < held; ++i) ok = ok && insertRow(rows[i].time, rows[i].name, rows[i].duration);
    if (!ok || sqlite3_exec(db.db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
      sqlite3_exec(db.db, "ROLLBACK", nullptr, nullptr, nullptr);
      logError("Analytics outbox: pending events could not be moved into the table; they stay pending");
      return false;
    }
    pending->clear();
    return true;
  }
};

AnalyticsSdk::AnalyticsSdk() = default;
AnalyticsSdk::~AnalyticsSdk() {
  if (outbox_) outbox_->movePending();
}

void AnalyticsSdk::movePendingIfDue() {
  if (!outbox_ || !outbox_->pending || outbox_->pending->used() == 0) return;
  if (std::chrono::steady_clock::now() - outbox_->lastMove >= std::chrono::seconds(1)) outbox_->movePending();
}

std::string AnalyticsSdk::record(const std::string& name, double duration) {
  if (!outbox_ || outbox_->dir != Files::dataDirName()) {
    const std::string dir = Files::dataDir();
    if (outbox_) outbox_->movePending();
    auto o = std::make_unique<Outbox>();
    o->dir = dir;
    if (!openOutbox(dir, o->db, true) ||
        sqlite3_prepare_v2(o->db.db, "INSERT INTO outbox (time, name, duration) VALUES (?, ?, ?)", -1, &o->insert,
                           nullptr) != SQLITE_OK)
      return "Outbox unavailable";
    o->pending = std::make_unique<PendingEvents>();
    if (!o->pending->open(dir + "/" + kPendingFile)) o->pending.reset();
    // What a previous run left pending goes into the table first, keeping the order.
    o->movePending();
    outbox_ = std::move(o);
  }
  Outbox& o = *outbox_;
  const char* now = utcNow();
  if (o.pending) {
    if (!o.pending->fits(name.size())) o.movePending();
    if (o.pending->append(now, name, duration)) return "Queued";
  }
  return o.insertRow(std::string_view(now, kTimeChars), name, duration) ? "Queued" : "Outbox write failed";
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
  // Then what is still pending, in the order it was stored.
  if (auto bytes = Files::readFile(dataDir + "/" + kPendingFile)) {
    long long id = out.empty() ? 0 : out.back().id;
    forEachPending(bytes->data(), bytes->size(), [&](std::string_view time, std::string_view name, double duration) {
      out.push_back({++id, std::string(time), std::string(name), duration});
    });
  }
  return out;
}

}  // namespace zelk
