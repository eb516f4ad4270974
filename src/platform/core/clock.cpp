/*
 * Tells calendar time either straight from the system clock or, once set, as a base plus the
 * engine's real seconds since then. The text functions convert between epoch seconds and the fixed
 * format. The parser checks shape, digits and ranges before doing any arithmetic, and uses the
 * zone's rules only when the text carries no offset.
 */
#include "platform/core/clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/core/engine.h"

namespace zelk {

namespace {
int64_t systemNow() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

bool leapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int daysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && leapYear(y) ? 29 : days[m - 1];
}
// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
int64_t daysFromCivil(int64_t y, int m, int d) {
  // January and February count as the end of the previous year, so the leap day comes last and one
  // formula gives the month lengths. For 2000-03-01 era is 5 and doe is 0, giving 5 * 146097 -
  // 719468 = 11017.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}
}  // namespace

int64_t LocalClock::now() const {
  if (!set_) return systemNow();
  // With no engine time source the difference stays zero, so a set clock stands still.
  const double real = time_ ? time_->unscaledTime() : 0;
  // Whole seconds gone by; the small allowance keeps frame-time sums such as 120 x 1/60 from
  // reading a second short.
  return base_ + int64_t(std::floor(real - baseRealTime_ + 1e-6));
}

void LocalClock::set(int64_t epochSeconds) {
  base_ = epochSeconds;
  baseRealTime_ = time_ ? time_->unscaledTime() : 0;
  set_ = true;
}

void LocalClock::advance(int64_t seconds) {
  // While the clock is unset now() ignores base_, so moving it needs a base first.
  if (!set_) set(systemNow());
  base_ += seconds;
}

LocalClock& localClock() {
  if (Engine* e = Engine::current())
    if (LocalClock* c = e->service<LocalClock>()) return *c;
  static LocalClock system;
  return system;
}

std::string formatLocalTime(int64_t epochSeconds) {
  std::time_t t = std::time_t(epochSeconds);
  std::tm tm{};
  localtime_r(&t, &tm);
  const long offset = tm.tm_gmtoff;  // seconds east of UTC, daylight saving included
  // The sign is printed apart from the size: -12600 gives 12600 and prints -03:30.
  const long a = offset < 0 ? -offset : offset;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d %c%02ld:%02ld", tm.tm_year + 1900, tm.tm_mon + 1,
                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, offset < 0 ? '-' : '+', a / 3600, (a / 60) % 60);
  return buf;
}

std::optional<int64_t> parseLocalTime(const std::string& text) {
  int y, mo, d, h, mi, s, used = 0;
  // The %n is not counted among the six results; it stores the characters consumed, 19 for the
  // exact form.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &used) != 6) return std::nullopt;
  // sscanf skips spaces and takes signs; the shape itself must be exact.
  if (used != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
    return std::nullopt;
  for (int i : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18})
    if (text[size_t(i)] < '0' || text[size_t(i)] > '9') return std::nullopt;
  if (y < 1900 || mo < 1 || mo > 12 || d < 1 || d > daysInMonth(y, mo) || h > 23 || mi > 59 || s > 59)
    return std::nullopt;
  const std::string rest = text.substr(19);
  if (rest.empty()) {  // local time of this time zone
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    tm.tm_isdst = -1;  // let the zone's rules decide
    const std::time_t t = std::mktime(&tm);
    if (t == std::time_t(-1)) return std::nullopt;
    return int64_t(t);
  }
  // " +HH:MM" or " -HH:MM"
  if (rest.size() != 7 || rest[0] != ' ' || (rest[1] != '+' && rest[1] != '-') || rest[4] != ':') return std::nullopt;
  for (int i : {2, 3, 5, 6})
    if (rest[size_t(i)] < '0' || rest[size_t(i)] > '9') return std::nullopt;
  const int oh = (rest[2] - '0') * 10 + (rest[3] - '0'), om = (rest[5] - '0') * 10 + (rest[6] - '0');
  if (oh > 14 || om > 59) return std::nullopt;
  const int64_t offset = (rest[1] == '-' ? -1 : 1) * (oh * 3600 + om * 60);
  // An offset east of UTC is subtracted: 10:00:00 +01:00 is 09:00:00 UTC.
  return daysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s - offset;
}

}  // namespace zelk
