/*
 * Plays one input as a script of receives into the reader of the daemon's lines and takes presses
 * from it poll by poll, once with the built-in button table and once with a small parsed one. The
 * reports are logged on their way to the press queue, so that one run can be judged in stages. The
 * log is compared with the reports expected from the script, and the presses given and the last
 * report kept are compared with what the lookup model makes of the log. The first fault found ends
 * the checks and comes back as text.
 */
#include "fuzz/lirc_stream_check.h"

#include <string_view>

#include "fuzz/lirc_stream_model.h"
#include "fuzz/lookup_model.h"
#include "fuzz/receive_script.h"
#include "irremote/lirc/lirc_report_reader.h"
#include "irremote/map/built_in_button_map.h"
#include "irremote/map/button_map_parser.h"
#include "irremote/presses/reported_presses.h"

namespace {

using Fault = std::string;  // empty when a check passes

// Two entries name a remote and three leave it out, one has * for its button, and two set a repeat
// and a delay. An entry added or removed here must be counted in kSmallMapEntries too, or
// checkLircStream fails on any input.
constexpr char kSmallMapText[] =
    "begin\n prog = gen_zedo\n remote = tv\n button = KEY_PLAY\n config = play\nend\n"
    "begin\n prog = gen_zedo\n remote = dvd\n button = *\n config = stop\nend\n"
    "begin\n prog = gen_zedo\n button = KEY_VOLUMEUP\n config = volume-up\n repeat = 3\n"
    " delay = 2\nend\n"
    "begin\n prog = gen_zedo\n button = KEY_OK\n config = zoom\n repeat = 1\n delay = 1\nend\n"
    "begin\n prog = gen_zedo\n button = KEY_PLAY_UP\n config = pause\nend\n";
constexpr unsigned kSmallMapEntries = 5;

// Counts a message of either kind, since a single one is enough for smallParsedButtonTable to
// empty the map.
void countMessage(void* context, ButtonMapMessageKind, const char*) {
  ++*static_cast<unsigned*>(context);
}

// The reader of the daemon's lines as the source of reports, noting each report it gives.
struct LoggedReader {
  LircReportReader reader;
  std::vector<ExpectedReport> reports;
};

int nextLoggedReport(void* context, RemoteReport* report) {
  auto* logged = static_cast<LoggedReader*>(context);
  if (!LircNextReport(&logged->reader, report)) return 0;
  // The names come as a pointer and a length, so they are copied into strings of their own that
  // outlast later reads.
  logged->reports.push_back({std::string(report->button, report->buttonLength),
                             std::string(report->remote, report->remoteLength), report->repeat});
  return 1;
}

std::string describe(const RemotePress& press) {
  return std::to_string(press.keyCode) + "/" + std::to_string(press.repeat);
}

// Compares addresses, not contents: an equal binding stored elsewhere does not count, and null
// gives false.
bool inTable(ButtonTable table, const ButtonBinding* binding) {
  for (unsigned i = 0; i < table.count; ++i) {
    if (binding == &table.bindings[i]) return true;
  }
  return false;
}

std::string describe(const ExpectedReport& report) {
  return "'" + report.button + "' of '" + report.remote + "' /" + std::to_string(report.repeat);
}

Fault checkReports(const std::vector<ExpectedReport>& read,
                   const std::vector<ExpectedReport>& expected) {
  // The part that both lists share is compared first, so a wrong report is named before a mere
  // difference in length. With 3 read and 4 expected, the first three equal, the result is "3
  // reports read, 4 expected".
  for (size_t i = 0; i < read.size() && i < expected.size(); ++i) {
    if (read[i] != expected[i]) {
      return "report " + std::to_string(i) + " is " + describe(read[i]) + ", not " +
             describe(expected[i]);
    }
  }
  if (read.size() == expected.size()) return "";
  return std::to_string(read.size()) + " reports read, " + std::to_string(expected.size()) +
         " expected";
}

// The presses that the reports set off through the table, before any are taken together.
std::vector<RemotePress> pressesOf(const std::vector<ExpectedReport>& reports, ButtonTable table) {
  std::vector<RemotePress> presses;
  for (const ExpectedReport& report : reports) {
    // A report for which the model finds no binding sets off nothing, so the presses may be fewer
    // than the reports and their indexes need not agree.
    const ButtonBinding* binding = bindingFor(table, report.remote, report.button, report.repeat);
    if (binding != nullptr)
      presses.push_back({binding->keyCode, binding->argument, report.repeat, binding});
  }
  return presses;
}

Fault checkGivenPresses(const std::vector<RemotePress>& given, ButtonTable table) {
  for (size_t i = 0; i < given.size(); ++i) {
    // This must come before the lines below, which read through the binding: a null or foreign
    // pointer is reported here instead of being followed.
    if (!inTable(table, given[i].binding)) return "press " + std::to_string(i) + " has no binding";
    if (given[i].keyCode != given[i].binding->keyCode) {
      return "press " + describe(given[i]) + " has another key code than its binding";
    }
    if (given[i].argument != given[i].binding->argument) {
      return "press " + describe(given[i]) + " has another number than its binding";
    }
  }
  return "";
}

// The name as the last report keeps it: cut to REPORTED_NAME_SIZE - 1 bytes.
bool keptName(const char* kept, const std::string& name) {
  const std::string_view cut = std::string_view(name).substr(0, REPORTED_NAME_SIZE - 1);
  // Compared by length, so a NUL byte inside the name counts as well; the terminator must follow
  // directly after the cut name.
  return std::string_view(kept, cut.size()) == cut && kept[cut.size()] == '\0';
}

// The last report read, with the binding that let it through or else the first that names it.
Fault checkLastReport(const LastReport& last, const std::vector<ExpectedReport>& reports,
                      ButtonTable table) {
  if (reports.empty()) return last.seen ? "a last report without reports" : "";
  const ExpectedReport& report = reports.back();
  if (!last.seen || !keptName(last.remote, report.remote) ||
      !keptName(last.button, report.button) || last.repeat != report.repeat) {
    return "the last report is not " + describe(report);
  }
  const ButtonBinding* passing = bindingFor(table, report.remote, report.button, report.repeat);
  const ButtonBinding* named =
      passing != nullptr ? passing : bindingNaming(table, report.remote, report.button);
  // A report that is named by a binding but not let through must have passed 0 and hasBinding 1.
  // The key code is compared only when a binding was found.
  if ((last.passed != 0) != (passing != nullptr) || (last.hasBinding != 0) != (named != nullptr) ||
      (named != nullptr && last.binding.keyCode != named->keyCode)) {
    return "the last report " + describe(report) + " has another outcome";
  }
  return "";
}

bool samePress(const RemotePress& a, const RemotePress& b) {
  return a.binding == b.binding && a.repeat == b.repeat && a.keyCode == b.keyCode &&
         a.argument == b.argument;
}

// A press with repeat 0 starts a new run even when its binding is the same as before.
bool isLaterRepeat(const RemotePress& press, const RemotePress& next) {
  return next.repeat != 0 && next.binding == press.binding;
}

// The presses given for one run of repeats read[first..last] of the presses that the reports
// set off (each a later repeat of the one before; read[first] may be a new press): a
// subsequence that keeps read[last] and a new press.
Fault checkRunOfRepeats(const std::vector<RemotePress>& read, size_t first, size_t last,
                        const std::vector<RemotePress>& given, size_t givenFirst, size_t givenEnd) {
  const std::string where = "presses " + std::to_string(first) + " to " + std::to_string(last);
  // The test for an empty range comes first, as the indexes givenEnd - 1 and givenFirst need at
  // least one press given.
  if (givenEnd == givenFirst || !samePress(given[givenEnd - 1], read[last])) {
    return where + ": the last one was not given";
  }
  if (read[first].repeat == 0 && !samePress(given[givenFirst], read[first])) {
    return where + ": the new press was not given";
  }
  // Walks both lists forward, leaving out the last press given, which is matched above. With
  // repeats 0 1 2 3 read, 0 2 3 given passes: 0 matches, 1 is skipped, 2 matches. For 0 2 1 3 the
  // search for 1 starts after 2 and reaches last, which is the fault.
  size_t r = first;
  for (size_t g = givenFirst; g + 1 < givenEnd; ++g, ++r) {
    while (r < last && !samePress(read[r], given[g])) ++r;
    if (r == last) return where + ": given out of order or more than once";
  }
  return "";
}

// The presses that the reports set off are given in order; only a repeat that a later repeat
// of the same binding follows may be left out.
Fault checkCoalescing(const std::vector<RemotePress>& read, const std::vector<RemotePress>& given) {
  size_t g = 0;
  for (size_t first = 0; first < read.size();) {
    size_t last = first;
    while (last + 1 < read.size() && isLaterRepeat(read[last], read[last + 1])) ++last;
    const size_t givenFirst = g;
    // Takes the presses given that can belong to this run: the first with any repeat, later ones
    // only with a repeat other than 0. Reading 0 1 2 0 of one binding makes two runs, and 0 2 0
    // given is split into 0 2 and 0. When none fits, the empty range is reported by
    // checkRunOfRepeats.
    while (g < given.size() && given[g].binding == read[first].binding &&
           (g == givenFirst || given[g].repeat != 0)) {
      ++g;
    }
    Fault fault = checkRunOfRepeats(read, first, last, given, givenFirst, g);
    if (!fault.empty()) return fault;
    first = last + 1;
  }
  // Presses left over after the last run match nothing that was read; this also catches presses
  // given when none were read.
  if (g != given.size()) return "a press given that was not read";
  return "";
}

// Polls as IR_GetKeyCode does until the script has been played and a poll finds nothing.
Fault runPolls(const ReceiveScript& script, ButtonTable table, size_t pollLimit,
               std::vector<std::string>* givenText) {
  LoggedReader logged;
  LircReportReaderReset(&logged.reader, ScriptedConnection::receive);
  ScriptedConnection connection(script, logged.reader.lines.bytes);
  // The source, the connection and the queue refer to logged or its buffer, so logged is declared
  // first and outlives them.
  const ReportSource source{nextLoggedReport, &logged};
  ReportedPresses presses;
  ReportedPressesOpen(&presses, &source, 1);
  std::vector<RemotePress> given;
  for (size_t poll = 0;; ++poll) {
    if (poll == pollLimit) return "the polls do not end";
    connection.startPoll();
    LircReportReaderAllowReceives(&logged.reader, script.receivesPerPoll);
    RemotePress press;
    const int taken = TakeReportedPress(&presses, table, &press);
    if (!connection.fault().empty()) return connection.fault();
    // A poll without a press is not yet the end: its receives may have run out, or its reports may
    // have set off nothing. Only a script played to its end stops the loop.
    if (!taken && connection.played()) break;
    if (taken) given.push_back(press);
  }
  // Filled in before the checks, so the caller has the presses even when one of them fails, though
  // not when the loop returned early.
  for (const RemotePress& press : given) givenText->push_back(describe(press));
  // The log must be checked first, because the checks of coalescing and of the last report take it
  // as their input.
  Fault fault = checkReports(logged.reports, expectedReports(script));
  if (fault.empty()) fault = checkGivenPresses(given, table);
  if (fault.empty()) fault = checkCoalescing(pressesOf(logged.reports, table), given);
  if (fault.empty()) fault = checkLastReport(presses.last, logged.reports, table);
  return fault;
}

}  // namespace

ButtonTable smallParsedButtonTable() {
  // Parsed once and kept for the life of the process, so binding pointers into the table stay
  // valid from one input to the next.
  static const ButtonMap* map = [] {
    auto* parsed = new ButtonMap;
    unsigned messages = 0;
    ParseButtonMap("small.lircrc", kSmallMapText, sizeof kSmallMapText - 1, parsed, countMessage,
                   &messages);
    // Any message empties the map, which checkLircStream then reports as a wrong number of
    // bindings.
    if (messages != 0) parsed->count = 0;
    return parsed;
  }();
  return ButtonTable{map->bindings, map->count};
}

LircStreamOutcome checkLircStream(const uint8_t* data, size_t size) {
  LircStreamOutcome outcome;
  const ButtonTable smallMap = smallParsedButtonTable();
  if (smallMap.count != kSmallMapEntries) {
    outcome.fault = "the small map gave " + std::to_string(smallMap.count) + " bindings";
    return outcome;
  }
  const ReceiveScript script = readReceiveScript(data, size);
  // A poll gives a press or takes at least one receive.
  const size_t pollLimit = 2 * size + 2;
  // Both runs play the same script under the same limit, for example 22 polls for 10 bytes. After
  // a fault here the second run is left out and smallMapPresses stays as it was.
  outcome.fault = runPolls(script, BuiltInButtonTable(), pollLimit, &outcome.builtInPresses);
  if (outcome.fault.empty()) {
    outcome.fault = runPolls(script, smallMap, pollLimit, &outcome.smallMapPresses);
  }
  return outcome;
}
