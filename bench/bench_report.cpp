/*
 * Turns finished benchmark runs into a table with one row for each picture. ReportRuns splits each
 * benchmark name into picture and decoder and stores the time under both; table later computes
 * throughput and ratios from those times. Rows follow the order of the setMegapixels calls, so a
 * picture never passed there gets no row.
 */
#include "bench/bench_report.h"

#include <cstdio>

namespace {

double throughput(const PictureResult& result, const std::string& decoder) {
  const auto found = result.millisecondsByDecoder.find(decoder);
  // A decoder without a usable time counts as 0, which table also tests before dividing by it.
  if (found == result.millisecondsByDecoder.end() || found->second <= 0) return 0;
  // For example, 12 megapixels in 50 ms are 12 / 0.05 = 240 MP/s.
  return result.megapixels / (found->second / 1000.0);
}

std::string format(const char* pattern, double value) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

}  // namespace

// With repetitions the median of each benchmark is taken; without, its only run.
void ThroughputReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    if (run.error_occurred) continue;
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    if (run.run_type != Run::RT_Iteration && !median) continue;
    const std::string name = run.benchmark_name();
    const size_t slash = name.find('/');
    if (slash == std::string::npos) continue;
    const std::string picture = name.substr(0, slash);
    // Cutting at a second slash drops what the library appends: "cat/ours/real_time_median" gives
    // "ours", the same key as its single runs.
    const std::string decoder = name.substr(slash + 1, name.find('/', slash + 1) - slash - 1);
    PictureResult& result = results[picture];
    if (!median && result.fromMedian.count(decoder) != 0) continue;
    // The adjusted time is in the benchmark's own unit, so this relies on registration with
    // kMillisecond.
    result.millisecondsByDecoder[decoder] = run.GetAdjustedRealTime();
    if (median) result.fromMedian.insert(decoder);
  }
}

void ThroughputReporter::setMegapixels(const std::string& picture, double megapixels) {
  order.push_back(picture);
  results[picture].megapixels = megapixels;
}

std::string ThroughputReporter::table() const {
  std::string text =
      "| picture | MP | ours MP/s | libjpeg-turbo MP/s | stb_image MP/s | ours / libjpeg-turbo | "
      "ours / stb_image |\n|---|---|---|---|---|---|---|\n";
  for (const std::string& picture : order) {
    const PictureResult& result = results.at(picture);
    const double ours = throughput(result, "ours");
    const double turbo = throughput(result, "libjpeg-turbo");
    const double stb = throughput(result, "stb_image");
    text += "| " + picture + " | " + format("%.2f", result.megapixels) + " | " +
            format("%.1f", ours) + " | " + format("%.1f", turbo) + " | " + format("%.1f", stb) +
            " | " + format("%.2f", turbo > 0 ? ours / turbo : 0) + " | " +
            format("%.2f", stb > 0 ? ours / stb : 0) + " |\n";
  }
  return text;
}
