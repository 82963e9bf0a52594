#pragma once
// Running the test host (zedo-host.exe, beside the test program) and collecting its lines.

#include <string>
#include <utility>
#include <vector>

// A file beside the running test program.
std::string FileBesideTest(const std::string& name);

struct HostResult {
  int exitCode = -1;
  std::vector<std::string> lines;  // stdout and stderr, one entry per line
};

using Environment = std::vector<std::pair<std::string, std::string>>;

// Runs zedo-host.exe with arguments, with environment added to the inherited one.
HostResult RunTestHost(const std::vector<std::string>& arguments,
                       const Environment& environment = {});

// The lines that start with prefix.
std::vector<std::string> LinesStartingWith(const std::vector<std::string>& lines,
                                           const std::string& prefix);
