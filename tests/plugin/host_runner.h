#pragma once
// Running the test host (zedo-host.exe) with a plugin module and collecting its events.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The folder of the running test program; the host, the test modules and bin/padded live
// there.
std::string BinaryDirectory();
// A file in that folder.
std::string BinaryFile(const std::string& name);

struct HostRun {
  int exitCode = -1;
  std::vector<std::string> lines;  // stdout, one entry per line, but for the measurements
  std::string errors;              // stderr
  // The end-of-run lines "init-ms MS" and "longest-message-ms MS", by name; kept apart since
  // they are not events and their values vary from run to run.
  std::map<std::string, std::string> measurements;
};

using EnvironmentSettings = std::vector<std::pair<std::string, std::string>>;

// Runs zedo-host.exe with arguments; environment adds variables to the inherited ones. Both in
// UTF-8, passed on through the wide functions.
HostRun RunHost(const std::vector<std::string>& arguments,
                const EnvironmentSettings& environment = {});

// The lines that start with prefix.
std::vector<std::string> LinesStartingWith(const std::vector<std::string>& lines,
                                           const std::string& prefix);

// "resources threads=2 handles=30 ..." (written after each cycle with --cycles) as names
// and numbers.
std::map<std::string, uint64_t> ParseResourceLine(const std::string& line);

// The event line of the plugin's error box with text.
std::string ErrorBoxLine(const std::string& text);
// The event line of the plugin's plain box with text.
std::string PlainBoxLine(const std::string& text);
