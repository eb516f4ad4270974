#pragma once
// The device's calendar clock: local date and time for what waits on days and hours (daily
// rewards, the rating prompt). Game time (GameTime) is a different thing and stays the engine's.
//
// One source per engine, an Engine service; localClock() reads it, or the system clock when none
// is installed. A run can start the clock at a given local time (`--clock`, tests) and move it
// (the input script's "clock_advance"); a set clock keeps running with the engine's real time so
// countdowns behave as on a device.
//
// Stored times are written and read in one fixed format, the local time with its offset from
// UTC: "2026-12-24 10:00:00 +01:00". Reading also takes the form without the offset, then the
// text is taken as local time of the current time zone.
#include <cstdint>
#include <optional>
#include <string>

namespace zelk {

class GameTime;

class LocalClock {
 public:
  LocalClock() = default;
  // A clock that reads real time from `time` (the engine's unscaled seconds) once set.
  explicit LocalClock(const GameTime* time) : time_(time) {}

  // Seconds since 1970-01-01 00:00:00 UTC.
  int64_t now() const;
  // From now on the clock reads `epochSeconds`, advancing with real time.
  void set(int64_t epochSeconds);
  // Moves the clock by `seconds` (negative: back); sets it to the system time first when unset.
  void advance(int64_t seconds);
  bool isSet() const { return set_; }

 private:
  const GameTime* time_ = nullptr;
  bool set_ = false;
  int64_t base_ = 0;        // epoch seconds at the moment of set()
  double baseRealTime_ = 0;  // engine real seconds at that moment
};

// The engine's clock, or a shared system clock when the engine has none (or there is no engine).
LocalClock& localClock();

// "YYYY-MM-DD HH:MM:SS +HH:MM" in the current time zone (the process's TZ rules).
std::string formatLocalTime(int64_t epochSeconds);
// Reads the fixed format, with or without the offset. None for anything else: wrong shape, a
// field out of range (month 13, 31 April, 24:00), trailing text.
std::optional<int64_t> parseLocalTime(const std::string& text);

}  // namespace zelk
