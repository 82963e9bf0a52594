// settings.ini as the IR library reads it, through its own parser.
#include "plugin/user_files/settings_check.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "irremote/settings/settings_parser.h"
#include "plugin/user_files/settings_document.h"

namespace {

// Both directions go through Parse, which runs the library's parser on bytes in memory and gathers
// its messages. Reading turns the parsed Settings into the page's words. Saving compares shown
// with read, tries each changed address or seconds value in a tiny file of its own, and edits a
// SettingsDocument. The edited bytes are then parsed again and returned only if they show no new
// problem and give the changed values; otherwise problem is set and the old bytes come back. An
// empty address field is written as this default.
constexpr const char* kDefaultAddress = "127.0.0.1:8765";
// Indexed by SettingsValues::position, so the order has to follow the library's position values: 2
// writes "centre".
constexpr const char* kPositionWords[] = {"bottom", "top", "centre"};
constexpr const char* kFileName = "settings.ini";
constexpr const char* kUnsafeEdit =
    "settings.ini starts with a zero byte, and anything added to it would make the remote's "
    "library take it for UTF-16: delete that byte or the file, then save again.";

void KeepProblem(void* context, const char* message) {
  static_cast<std::vector<std::string>*>(context)->push_back(message);
}

Settings Parse(const std::string& bytes, std::vector<std::string>& problems) {
  Settings settings;
  // One byte past the limit is let through, so that a file that is too long still looks too long
  // to the parser instead of being cut to one that just fits.
  const size_t length = std::min<size_t>(bytes.size(), SETTINGS_MAX_FILE_SIZE + 1);
  ParseSettings(kFileName, reinterpret_cast<const unsigned char*>(bytes.data()),
                static_cast<unsigned>(length), &settings, KeepProblem, &problems);
  return settings;
}

std::string AddressText(const LircAddress& address) {
  const std::string host = address.host;
  // A host with a colon in it is an IPv6 address and needs brackets to keep its port apart: "::1"
  // with port 8765 gives "[::1]:8765".
  const bool bracketed = host.find(':') != std::string::npos;
  return (bracketed ? "[" + host + "]" : host) + ":" + std::to_string(address.port);
}

// A problem without "settings.ini:LINE: ", which an edit may shift.
std::string WithoutPlace(const std::string& problem) {
  size_t afterFile = problem.find(':');
  size_t afterLine = afterFile == std::string::npos ? afterFile : problem.find(':', afterFile + 1);
  if (afterLine == std::string::npos) return problem;
  // "settings.ini:3: text" gives "text"; without a space after the second colon only the colon is
  // dropped.
  return problem.substr(afterLine + (problem.compare(afterLine, 2, ": ") == 0 ? 2 : 1));
}

// Why the library would not take value for key of section as typed; empty when it would.
std::string ValueProblem(const std::string& section, const std::string& key,
                         const std::string& value, Settings& probe) {
  // Tested before parsing, because the parser would drop the rest as a comment without a word:
  // "1.5;2" would pass as "1.5".
  if (value.find_first_of(";#") != std::string::npos) {
    return "the " + key + " cannot hold ; or #, which start a comment in settings.ini.";
  }
  std::vector<std::string> problems;
  // The value stands alone in its section, so a problem found here belongs to it and not to the
  // user's file.
  probe = Parse("[" + section + "]\r\n" + key + " = " + value + "\r\n", problems);
  return problems.empty() ? "" : WithoutPlace(problems.front()) + ".";
}

// The problems of the file, without their places.
std::vector<std::string> ProblemsOf(const std::string& bytes, Settings& settings) {
  std::vector<std::string> problems;
  settings = Parse(bytes, problems);
  for (std::string& problem : problems) problem = WithoutPlace(problem);
  return problems;
}

}  // namespace

std::string SecondsText(unsigned long milliseconds) {
  char text[32];
  // Three decimals with leading zeros: 1050 gives "1.050", then "1.05".
  std::snprintf(text, sizeof text, "%lu.%03lu", milliseconds / 1000, milliseconds % 1000);
  std::string seconds = text;
  while (seconds.back() == '0') seconds.pop_back();
  // The point also stops the loop above from eating whole seconds: 10000 goes from "10.000" to
  // "10." to "10", and 0 ends as "0".
  if (seconds.back() == '.') seconds.pop_back();
  return seconds;
}

SettingsReading ReadSettingsAsLibrary(const std::string& bytes) {
  SettingsReading reading;
  const Settings read = Parse(bytes, reading.problems);
  // Without an address in the file the field stays empty, which stands for the default.
  if (read.hasAddress) reading.values.address = AddressText(read.address);
  reading.values.show = read.display.show != 0;
  reading.values.position = static_cast<int>(read.display.position);
  reading.values.seconds = SecondsText(read.display.milliseconds);
  return reading;
}

std::string SettingsBytesToSave(const std::string& bytes, const SettingsValues& read,
                                const SettingsValues& shown, std::string& problem) {
  SettingsDocument document(bytes);
  Settings typed;
  SettingsDefaults(&typed);
  problem.clear();
  // Whether every edit keeps the encoding that the library finds.
  bool kept = true;
  if (shown.address != read.address) {
    const std::string address = shown.address.empty() ? kDefaultAddress : shown.address;
    Settings probe;
    problem = ValueProblem("server", "address", address, probe);
    typed.address = probe.address;
    // Set comes before && so that it runs even when kept is already false.
    kept = document.Set("server", "address", address) && kept;
  }
  if (shown.show != read.show)
    kept = document.Set("display", "show", shown.show ? "yes" : "no") && kept;
  // The range test guards the index into kPositionWords.
  if (shown.position != read.position && shown.position >= 0 &&
      shown.position < static_cast<int>(std::size(kPositionWords))) {
    kept = document.Set("display", "position", kPositionWords[shown.position]) && kept;
  }
  // Skipped after an address problem, which ValueProblem's result would otherwise overwrite.
  if (shown.seconds != read.seconds && problem.empty()) {
    Settings probe;
    problem = ValueProblem("display", "seconds", shown.seconds, probe);
    // Kept as the library parsed it, so the final check compares milliseconds and not spellings.
    typed.display.milliseconds = probe.display.milliseconds;
    kept = document.Set("display", "seconds", shown.seconds) && kept;
  }
  if (problem.empty() && !kept) problem = kUnsafeEdit;
  if (!problem.empty()) return bytes;
  Settings before;
  Settings saved;
  // Problems the file already had do not block saving; only one missing from this list does.
  const std::vector<std::string> old = ProblemsOf(bytes, before);
  for (const std::string& found : ProblemsOf(document.bytes(), saved)) {
    if (std::find(old.begin(), old.end(), found) == old.end()) {
      problem = found + ".";
      return bytes;
    }
  }
  // The values the user changed read back as shown; the others are the file's own.
  const bool asShown =
      (shown.address == read.address ||
       (saved.hasAddress && std::strcmp(saved.address.host, typed.address.host) == 0 &&
        saved.address.port == typed.address.port)) &&
      (shown.show == read.show || (saved.display.show != 0) == shown.show) &&
      (shown.position == read.position ||
       static_cast<int>(saved.display.position) == shown.position) &&
      (shown.seconds == read.seconds || saved.display.milliseconds == typed.display.milliseconds);
  // Catches a changed value that reads back differently although the library reported nothing new.
  if (!asShown) {
    problem = "the remote's library would not read settings.ini back as shown.";
    return bytes;
  }
  return document.bytes();
}
