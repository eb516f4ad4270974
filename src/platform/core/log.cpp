#include "platform/core/log.h"

#include <cstdio>
#include <memory>
#include <utility>

namespace zelk {
namespace {
using SinkList = std::vector<std::pair<int, Log::Sink>>;
struct LogState {
  std::mutex mu;
  bool echo = true;
  FILE* file = nullptr;
  bool unwritten = false;  // lines in the file's buffer since the last flush
  int nextSink = 1;
  // Replaced, never changed in place, when a sink is added or removed: a line takes the list
  // as it is (one reference count) and calls the sinks outside the lock, so a sink may log.
  std::shared_ptr<const SinkList> sinks = std::make_shared<SinkList>();
};
LogState& state() {
  static LogState s;
  return s;
}

const char* prefix(LogLevel l) {
  switch (l) {
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
    default: return "";
  }
}
}  // namespace

std::atomic<bool>& Log::listeners() {
  static std::atomic<bool> any{true};  // echo is on at start
  return any;
}

namespace {
// Called with the state's lock held, after any change of where lines go.
void refresh(std::atomic<bool>& wanted, const LogState& s) { wanted.store(s.echo || s.file || !s.sinks->empty()); }
}  // namespace

void Log::write(LogLevel level, std::string_view text) {
  LogState& s = state();
  std::shared_ptr<const SinkList> sinks;
  {
    std::lock_guard lock(s.mu);
    if (s.echo) std::fprintf(stderr, "%s%.*s\n", prefix(level), int(text.size()), text.data());
    if (s.file) {
      std::fprintf(s.file, "%s%.*s\n", prefix(level), int(text.size()), text.data());
      // The file is buffered; an error is written through at once, so it survives a crash
      // right after it.
      if (level == LogLevel::Error) std::fflush(s.file);
      s.unwritten = level != LogLevel::Error;
    }
    if (!s.sinks->empty()) sinks = s.sinks;
  }
  if (!sinks) return;
  LogLine line{level, std::string(text)};
  for (auto& [id, sink] : *sinks) sink(line);
}

void Log::flush() {
  LogState& s = state();
  std::lock_guard lock(s.mu);
  if (!s.file || !s.unwritten) return;
  std::fflush(s.file);
  s.unwritten = false;
}

void Log::setEcho(bool on) {
  std::lock_guard lock(state().mu);
  state().echo = on;
  refresh(listeners(), state());
}

bool Log::setFile(const std::string& path) {
  LogState& s = state();
  std::lock_guard lock(s.mu);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  if (!path.empty()) s.file = std::fopen(path.c_str(), "a");
  refresh(listeners(), s);
  return path.empty() || s.file != nullptr;
}

int Log::addSink(Sink sink) {
  LogState& s = state();
  std::lock_guard lock(s.mu);
  int id = s.nextSink++;
  auto next = std::make_shared<SinkList>(*s.sinks);
  next->emplace_back(id, std::move(sink));
  s.sinks = std::move(next);
  refresh(listeners(), s);
  return id;
}

void Log::removeSink(int id) {
  LogState& s = state();
  std::lock_guard lock(s.mu);
  auto next = std::make_shared<SinkList>(*s.sinks);
  std::erase_if(*next, [id](const auto& entry) { return entry.first == id; });
  s.sinks = std::move(next);
  refresh(listeners(), s);
}

LogCapture::LogCapture() {
  id_ = Log::addSink([this](const LogLine& l) {
    std::lock_guard lock(mu_);
    lines_.push_back(l);
  });
}
LogCapture::~LogCapture() { Log::removeSink(id_); }

std::vector<LogLine> LogCapture::lines() const {
  std::lock_guard lock(mu_);
  return lines_;
}
bool LogCapture::contains(std::string_view text) const {
  std::lock_guard lock(mu_);
  for (auto& l : lines_)
    if (l.text.find(text) != std::string::npos) return true;
  return false;
}
int LogCapture::count(std::string_view text) const {
  std::lock_guard lock(mu_);
  int n = 0;
  for (auto& l : lines_) n += l.text == text;
  return n;
}
void LogCapture::clear() {
  std::lock_guard lock(mu_);
  lines_.clear();
}

}  // namespace zelk
