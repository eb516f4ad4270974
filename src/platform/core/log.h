#pragma once
// The debug log: plain lines, one per message, to stderr and optionally a file. Tests attach a
// capture to assert on lines. Log lines carry no behaviour.
#include <atomic>
#include <charconv>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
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

  // True when a line would reach somewhere (echo, a file or a sink): with none, the logging
  // helpers below do not build the line at all, so quiet code pays nothing for its log lines.
  static bool wanted() { return listeners().load(std::memory_order_relaxed); }

 private:
  static std::atomic<bool>& listeners();
};

namespace detail {
// Appends one part as a stream would print it (numbers as "%g" with 6 digits, bools as 0/1),
// without a stream for the common kinds: texts, characters and numbers.
template <class T>
void append(std::string& out, const T& part) {
  using D = std::decay_t<T>;
  if constexpr (std::is_pointer_v<T> && std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, char>) {
    if (part) out += part;
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    out += std::string_view(part);
  } else if constexpr (std::is_same_v<D, char> || std::is_same_v<D, signed char> || std::is_same_v<D, unsigned char>) {
    out += char(part);
  } else if constexpr (std::is_integral_v<D>) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, std::conditional_t<std::is_same_v<D, bool>, int, D>(part));
    out.append(buf, r.ptr);
  } else if constexpr (std::is_floating_point_v<D>) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, part, std::chars_format::general, 6);
    out.append(buf, r.ptr);
  } else {
    std::ostringstream s;
    s << part;
    out += s.str();
  }
}

template <class... A>
std::string concat(A&&... parts) {
  std::string s;
  (append(s, parts), ...);
  return s;
}
}  // namespace detail

template <class... A>
void logInfo(A&&... parts) {
  if (Log::wanted()) Log::write(LogLevel::Log, detail::concat(std::forward<A>(parts)...));
}
template <class... A>
void logWarning(A&&... parts) {
  if (Log::wanted()) Log::write(LogLevel::Warning, detail::concat(std::forward<A>(parts)...));
}
template <class... A>
void logError(A&&... parts) {
  if (Log::wanted()) Log::write(LogLevel::Error, detail::concat(std::forward<A>(parts)...));
}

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
