#pragma once
// The debug log: plain lines, one per message, to stderr and optionally a file. Tests attach a
// capture to assert on lines. Log lines carry no behaviour.
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

enum class LogLevel { Log, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void write(LogLevel level, std::string_view text);

  // Echo to stderr (on by default; the test harness turns it off and captures instead).
  static void setEcho(bool on);
  // Also append every line to this file ("" closes it). Returns false when it cannot be opened.
  // The file is buffered: errors are written through at once, the other lines at the end of
  // each frame (flush), so a line is in the file within a frame of being logged, whatever
  // happens to the process after that frame.
  static bool setFile(const std::string& path);
  // Writes buffered lines to the file; nothing to do when none were logged since the last call.
  static void flush();

  using Sink = std::function<void(const LogLine&)>;
  static int addSink(Sink sink);
  static void removeSink(int id);
};

namespace detail {
template <class... A>
std::string concat(A&&... parts) {
  std::ostringstream s;
  (s << ... << parts);
  return s.str();
}
}  // namespace detail

template <class... A>
void logInfo(A&&... parts) { Log::write(LogLevel::Log, detail::concat(std::forward<A>(parts)...)); }
template <class... A>
void logWarning(A&&... parts) { Log::write(LogLevel::Warning, detail::concat(std::forward<A>(parts)...)); }
template <class... A>
void logError(A&&... parts) { Log::write(LogLevel::Error, detail::concat(std::forward<A>(parts)...)); }

// Collects every line written while it lives (tests).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  std::vector<LogLine> lines() const;
  bool contains(std::string_view text) const;  // some line contains text
  int count(std::string_view text) const;      // lines equal to text
  void clear();

 private:
  int id_;
  mutable std::mutex mu_;
  std::vector<LogLine> lines_;
};

}  // namespace zelk
