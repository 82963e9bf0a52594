#pragma once
// Collects the benchmark results and prints throughput with the ratios between decoders.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

struct PictureResult {
  double megapixels = 0;
  std::map<std::string, double> millisecondsByDecoder;
};

class ThroughputReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override;
  // Benchmark names are "<picture>/<decoder>".
  void setMegapixels(const std::string& picture, double megapixels);
  // Prints the table as Markdown; also returns it.
  std::string table() const;

 private:
  std::vector<std::string> order;
  std::map<std::string, PictureResult> results;
};
