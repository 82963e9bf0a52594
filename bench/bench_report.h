#pragma once
// Collects the benchmark results and prints throughput with the ratios between decoders.

#include <benchmark/benchmark.h>

#include <map>
#include <set>
#include <string>
#include <vector>

struct PictureResult {
  double megapixels = 0;
  std::map<std::string, double> millisecondsByDecoder;
  std::set<std::string> fromMedian;  // decoders whose time is a median of repetitions
};

class ThroughputReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override;
  // Benchmark names are "<picture>/<decoder>".
  void setMegapixels(const std::string& picture, double megapixels);
  // The results as a Markdown table.
  std::string table() const;

 private:
  std::vector<std::string> order;
  std::map<std::string, PictureResult> results;
};
