#pragma once
// Benchmark main with targets: runs the registered benchmarks as usual, then prints each target
// as a ratio of two benchmarks measured in this same run ("store_set / raw_upsert = 1.12
// (target <= 1.5) ok"), or as an absolute time per item. Exit status 1 when a target is missed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace zelk::bench {

struct Target {
  enum Kind { AtMost, AtLeast, SecondsAtMost, Info } kind;
  std::string subject;
  std::string baseline;  // unused for SecondsAtMost
  double limit = 0;      // unused for Info (a ratio printed for scale)
  double subjectItems = 1;  // items per iteration of the subject: times are per item
};

// Seconds per iteration of every benchmark, by name (the part before any "/"); the median when
// the run has repetitions.
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.error_occurred) continue;
      bool aggregate = r.run_type == Run::RT_Aggregate;
      if (aggregate && r.aggregate_name != "median") continue;
      std::string name = r.benchmark_name();
      name = name.substr(0, name.find('/'));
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
  const auto& s = reporter.seconds();
  bool missed = false;
  std::printf("\n");
  for (const Target& t : targets) {
    auto a = s.find(t.subject);
    auto b = s.find(t.baseline);
    if (a == s.end() || (t.kind != Target::SecondsAtMost && b == s.end())) continue;  // filtered out
    bool ok = true;
    const double subject = a->second / t.subjectItems;
    if (t.kind == Target::SecondsAtMost) {
      ok = subject <= t.limit;
      std::printf("%s = %.3f us per item (target <= %.3f us) %s\n", t.subject.c_str(), subject * 1e6,
                  t.limit * 1e6, ok ? "ok" : "MISSED");
    } else if (t.kind == Target::Info) {
      std::printf("%s / %s = %.2f (for scale, no target)\n", t.subject.c_str(), t.baseline.c_str(),
                  subject / b->second);
    } else {
      double ratio = subject / b->second;
      ok = t.kind == Target::AtMost ? ratio <= t.limit : ratio >= t.limit;
      std::printf("%s / %s = %.2f (target %s %g) %s\n", t.subject.c_str(), t.baseline.c_str(), ratio,
                  t.kind == Target::AtMost ? "<=" : ">=", t.limit, ok ? "ok" : "MISSED");
    }
    missed |= !ok;
  }
  return missed ? 1 : 0;
}

}  // namespace zelk::bench
