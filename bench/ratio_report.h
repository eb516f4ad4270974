#pragma once
// Benchmark main with targets: runs the registered benchmarks as usual, then prints each target
// as a ratio of two benchmarks measured in this same run ("store_set / raw_upsert = 1.12
// (target <= 1.5) ok"), as an absolute time per item, or as a share of a fixed time budget.
// Exit status 1 when a target is missed, or when a benchmark it names failed its precondition
// (a subject that does not do the work it names never prints a ratio).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace zelk::bench {

struct Target {
  enum Kind { AtMost, AtLeast, SecondsAtMost, Info, BudgetAtMost } kind;
  std::string subject;
  std::string baseline;  // unused for SecondsAtMost and BudgetAtMost
  double limit = 0;      // unused for Info (a ratio printed for scale)
  double subjectItems = 1;  // items per iteration of the subject: times are per item
  double budget = 0;        // BudgetAtMost: seconds the subject's item is held against
  std::string unit = "item";  // what one item is, for the printed line ("frame", "simulated s")
};

// Figures measured outside Google Benchmark (child processes), by name, in seconds per
// iteration; they count for targets like any benchmark's.
inline std::map<std::string, double>& extraFigures() {
  static std::map<std::string, double> f;
  return f;
}
inline std::map<std::string, std::string>& failures() {
  static std::map<std::string, std::string> f;
  return f;
}
inline void recordFigure(const std::string& name, double seconds) { extraFigures()[name] = seconds; }
inline void recordFailure(const std::string& name, const std::string& why) { failures()[name] = why; }

// Seconds per iteration of every benchmark, by name (the part before any "/"); the median when
// the run has repetitions. Benchmarks that stopped with an error are remembered as failed.
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      std::string name = r.benchmark_name();
      name = name.substr(0, name.find('/'));
      if (r.error_occurred) {
        recordFailure(name, r.error_message);
        continue;
      }
      bool aggregate = r.run_type == Run::RT_Aggregate;
      if (aggregate && r.aggregate_name != "median") continue;
      if (aggregate || !medians_.count(name)) seconds_[name] = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
      if (aggregate) medians_[name] = true;
    }
  }
  const std::map<std::string, double>& seconds() const { return seconds_; }

 private:
  std::map<std::string, double> seconds_;
  std::map<std::string, bool> medians_;
};

inline int runWithTargets(int argc, char** argv, const std::vector<Target>& targets) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::map<std::string, double> s = reporter.seconds();
  for (auto& [name, seconds] : extraFigures()) s[name] = seconds;
  bool missed = false;
  std::printf("\n");
  for (const Target& t : targets) {
    bool failed = false;
    for (const std::string* name : {&t.subject, &t.baseline})
      if (auto f = failures().find(*name); !name->empty() && f != failures().end()) {
        std::printf("%s: FAILED, its subject did not do the work it names: %s\n", name->c_str(), f->second.c_str());
        failed = true;
      }
    if (failed) {
      missed = true;
      continue;
    }
    auto a = s.find(t.subject);
    const bool alone = t.kind == Target::SecondsAtMost || t.kind == Target::BudgetAtMost;
    auto b = s.find(t.baseline);
    if (a == s.end() || (!alone && b == s.end())) continue;  // filtered out
    bool ok = true;
    const double subject = a->second / t.subjectItems;
    const char* unit = t.unit.c_str();
    if (t.kind == Target::SecondsAtMost) {
      ok = subject <= t.limit;
      std::printf("%s = %.3f us per %s (target <= %.3f us) %s\n", t.subject.c_str(), subject * 1e6, unit,
                  t.limit * 1e6, ok ? "ok" : "MISSED");
    } else if (t.kind == Target::BudgetAtMost) {
      const double share = subject / t.budget;
      ok = share <= t.limit;
      std::printf("%s = %.3f ms per %s = %.3f of a %.1f ms budget (target <= %g) %s\n", t.subject.c_str(),
                  subject * 1e3, unit, share, t.budget * 1e3, t.limit, ok ? "ok" : "MISSED");
    } else if (t.kind == Target::Info) {
      std::printf("%s / %s = %.2f, per %s (for scale, no target)\n", t.subject.c_str(), t.baseline.c_str(),
                  subject / b->second, unit);
    } else {
      double ratio = subject / b->second;
      ok = t.kind == Target::AtMost ? ratio <= t.limit : ratio >= t.limit;
      std::printf("%s / %s = %.2f, per %s (target %s %g) %s\n", t.subject.c_str(), t.baseline.c_str(), ratio, unit,
                  t.kind == Target::AtMost ? "<=" : ">=", t.limit, ok ? "ok" : "MISSED");
    }
    missed |= !ok;
  }
  return missed ? 1 : 0;
}

}  // namespace zelk::bench
