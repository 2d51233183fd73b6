// The console report of a benchmark run that also keeps each run's time per
// iteration and its counters, so that a benchmark of ours beside a peer can
// end with a table of ratios (our time over the peer's).
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // One comparison: the name of our run, the name of the peer's run, and the
  // label printed for it (empty: our run's name).
  struct Pair {
    std::string ours;
    std::string peer;
    std::string label;
  };

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      times_[run.benchmark_name()] = run.GetAdjustedRealTime() * nanoseconds(run.time_unit);
      for (const auto& [name, counter] : run.counters) counters_[run.benchmark_name() + " " + name] = counter.value;
    }
  }

  // Prints the pairs both of whose runs ran, the times in `unit`.
  void printRatios(const std::vector<Pair>& pairs, const char* peerName, benchmark::TimeUnit unit) const {
    const char* suffix = unitSuffix(unit);
    const double scale = nanoseconds(unit);
    std::printf("\n%-44s %12s %12s %8s\n", "comparison", "ours", peerName, "ratio");
    for (const Pair& pair : pairs) {
      const double* ours = time(pair.ours);
      const double* peer = time(pair.peer);
      if (!ours || !peer) continue;
      const std::string& label = pair.label.empty() ? pair.ours : pair.label;
      std::printf("%-44s %10.3f%s %10.3f%s %7.2fx\n", label.c_str(), *ours / scale, suffix, *peer / scale, suffix,
                  *ours / *peer);
    }
  }

  // A run's time per iteration in nanoseconds, or null when it did not run.
  const double* time(const std::string& run) const {
    auto found = times_.find(run);
    return found == times_.end() ? nullptr : &found->second;
  }
  // A run's counter ("run name" + " " + "counter name"), or null.
  const double* counter(const std::string& runAndCounter) const {
    auto found = counters_.find(runAndCounter);
    return found == counters_.end() ? nullptr : &found->second;
  }

 private:
  static double nanoseconds(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kSecond: return 1e9;
      case benchmark::kMillisecond: return 1e6;
      case benchmark::kMicrosecond: return 1e3;
      default: return 1;
    }
  }
  static const char* unitSuffix(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kSecond: return "s ";
      case benchmark::kMillisecond: return "ms";
      case benchmark::kMicrosecond: return "us";
      default: return "ns";
    }
  }
  std::map<std::string, double> times_;
  std::map<std::string, double> counters_;
};
