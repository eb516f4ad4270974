#pragma once
// The analytics SDK (simulated). Every event goes to a durable outbox first, so that no event is
// lost while offline or when the game is killed: the table "outbox" of analytics.db in the data
// folder (SQLite, WAL), fed from a memory-mapped pending file that an event reaches at once and
// that survives the process (see analytics_sdk.cpp); `game analytics list` shows both.
#include <memory>
#include <string>
#include <vector>

namespace zelk {

struct AnalyticsEvent {
  long long id = 0;
  std::string time;  // UTC, ISO 8601
  std::string name;
  double durationSeconds = -1;  // timed events; -1 for plain ones
};

class AnalyticsSdk {
 public:
  AnalyticsSdk();
  ~AnalyticsSdk();
  static AnalyticsSdk& instance();
  static void reset();

  // Starts with the analytics key; events are kept in the outbox whether or not it starts.
  bool Init(const std::string& apiKey);
  bool started() const { return started_; }
  // The SDK's answer: "Queued" when the event is in the outbox, else why not.
  std::string LogEvent(const std::string& name);
  void StartTimedEvent(const std::string& name, double gameSeconds);
  std::string EndTimedEvent(const std::string& name, double gameSeconds);

  // The outbox of a data folder, oldest first, with the events still pending at the end.
  static std::vector<AnalyticsEvent> list(const std::string& dataDir);
  // Moves the pending events into the table when a second has passed since the last move (the
  // frame loop calls it).
  void movePendingIfDue();
  static bool exists();

 private:
  struct Outbox;
  std::string record(const std::string& name, double duration);
  std::unique_ptr<Outbox> outbox_;
  bool started_ = false;
  std::vector<std::pair<std::string, double>> timed_;
};

}  // namespace zelk

namespace zelk {
// game analytics list [--data-dir DIR]: prints the outbox, one event per line.
int runAnalyticsCommand(int argc, char** argv);
}  // namespace zelk
