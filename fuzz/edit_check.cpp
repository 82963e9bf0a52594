// The setup's edits of a button map and of settings.ini, read back by the IR library's parsers.
// An edit's four bytes: for a button map, the operation (set, or remove when divisible by 3),
// then the remote, the button and the function with its repeat and delay, each from a short
// list or, with its high bit set, from the entries that the file already has; for
// settings.ini, the key and its value from lists of good values.
#include "fuzz/edit_check.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "irremote/map/button_lookup.h"
#include "irremote/map/button_map_file.h"
#include "irremote/map/map_text_encoding.h"
#include "irremote/settings/settings_parser.h"
#include "plugin/user_files/lircrc_document.h"
#include "plugin/user_files/settings_document.h"
#include "tests/documents/edit_invariant.h"

namespace {

// Clear of the library's limits (64 KiB, 256 entries), which the setup checks before editing.
constexpr size_t kLargestEditedFile = 60000;
constexpr unsigned kMostEditedEntries = 240;

const std::array<const char*, 6> kRemotes = {"mce", "MCE", "tv", "*", "mceusb", "devinput"};
const std::array<const char*, 6> kButtons = {"KEY_PLAY", "key_play",     "Blue",
                                             "OK",       "KEY_VOLUMEUP", "*"};
const std::array<const char*, 8> kConfigs = {"stop",    "play",        "seek -5", "volume 40",
                                             "nothing", "volume-up 5", "digit 3", "command 40040"};

std::string Lower(std::string text) {
  for (char& c : text) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return text;
}

// Drops "FILE:LINE:" from a message: an edit may shift lines.
std::string WithoutPlace(const std::string& message) {
  size_t afterFile = message.find(':');
  size_t afterLine = afterFile == std::string::npos ? afterFile : message.find(':', afterFile + 1);
  return afterLine == std::string::npos ? message : message.substr(afterLine + 1);
}

// --- the button map -------------------------------------------------------------------------

struct Entry {
  std::string remote;
  std::string button;
  std::string row;  // "remote button keyCode/argument repeat delay", in lower case
  unsigned line;    // where its block begins, from 1
  bool block;       // read from a begin ... end block (not a "#!gen_zedo" line)
};

struct MapReading {
  std::vector<Entry> entries;
  std::set<std::string> messages;
  std::set<unsigned> problemLines;  // from 1
};

void CollectMapMessage(void* context, ButtonMapMessageKind kind, const char* message) {
  auto& reading = *static_cast<MapReading*>(context);
  reading.messages.insert(WithoutPlace(message));
  const char* line = std::strchr(message, ':');
  if (kind == BUTTON_MAP_PROBLEM && line != nullptr) {
    reading.problemLines.insert(static_cast<unsigned>(std::strtoul(line + 1, nullptr, 10)));
  }
}

std::vector<std::string> Lines(const std::string& text);
std::string Trimmed(const std::string& line);

MapReading ReadMap(const std::string& text) {
  const std::vector<std::string> lines = Lines(text);
  MapReading reading;
  auto map = std::make_unique<ButtonMap>();
  ParseButtonMapBytes("lircrc", reinterpret_cast<const unsigned char*>(text.data()),
                      static_cast<unsigned>(text.size()), map.get(), CollectMapMessage, &reading);
  for (unsigned i = 0; i < map->count; ++i) {
    const ButtonBinding& b = map->bindings[i];
    reading.entries.push_back(
        {b.remote, b.button,
         Lower(std::string(b.remote) + " " + b.button + " " + std::to_string(b.keyCode) + "/" +
               std::to_string(b.argument) + " " + std::to_string(b.repeat) + " " +
               std::to_string(b.delay)),
         b.line,
         b.line > 0 && b.line <= lines.size() &&
             Lower(Trimmed(lines[b.line - 1])).starts_with("begin")});
  }
  return reading;
}

bool Names(const Entry& entry, const LircrcBinding& binding) {
  return Lower(entry.remote) == Lower(binding.remote) &&
         Lower(entry.button) == Lower(binding.button);
}

std::vector<std::string> RowsNaming(const MapReading& reading, const LircrcBinding& binding) {
  std::vector<std::string> rows;
  for (const Entry& entry : reading.entries) {
    if (entry.block && Names(entry, binding)) rows.push_back(entry.row);
  }
  return rows;
}

// The row that a plain block of the binding gives.
std::string WantedRow(const LircrcBinding& binding) {
  MapReading plain = ReadMap("begin\nprog = gen_zedo\nremote = " + binding.remote +
                             "\nbutton = " + binding.button + "\nconfig = " + binding.config +
                             "\nrepeat = " + std::to_string(binding.repeat) +
                             "\ndelay = " + std::to_string(binding.delay) + "\nend\n");
  return plain.entries.empty() ? "" : plain.entries.front().row;
}

std::string FirstFound(const std::string& text, const LircrcBinding& binding) {
  auto map = std::make_unique<ButtonMap>();
  MapReading ignored;
  ParseButtonMapBytes("lircrc", reinterpret_cast<const unsigned char*>(text.data()),
                      static_cast<unsigned>(text.size()), map.get(), CollectMapMessage, &ignored);
  const ButtonBinding* found =
      FindButtonBindingByName({map->bindings, map->count}, binding.remote.data(),
                              static_cast<unsigned>(binding.remote.size()), binding.button.data(),
                              static_cast<unsigned>(binding.button.size()));
  if (found == nullptr) return "";
  return Lower(std::string(found->remote) + " " + found->button + " " +
               std::to_string(found->keyCode) + "/" + std::to_string(found->argument) + " " +
               std::to_string(found->repeat) + " " + std::to_string(found->delay));
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    end = end == std::string::npos ? text.size() : end + 1;
    lines.push_back(text.substr(start, end - start));
    start = end;
  }
  return lines;
}

// The line without blanks around it, nor the byte-order mark that may start the first line.
std::string Trimmed(const std::string& line) {
  size_t begin = line.find_first_not_of(" \t\r\n", line.starts_with(kByteOrderMark) ? 3 : 0);
  if (begin == std::string::npos) return "";
  return line.substr(begin, line.find_last_not_of(" \t\r\n") - begin + 1);
}

bool IsBlank(const std::string& line) { return Trimmed(line).empty(); }

struct Remainder {
  std::string lines;  // the lines that are not blank, with their line ends
  size_t blankLines = 0;
  size_t blocks = 0;  // blocks left out
};

// Whether the line is "button = NAME" (blanks and a comment aside) for binding's button.
bool IsButtonLine(const std::string& line, const LircrcBinding& binding) {
  std::string content = Trimmed(line.substr(0, line.find('#')));
  const size_t equals = content.find('=');
  return equals != std::string::npos && Lower(Trimmed(content.substr(0, equals))) == "button" &&
         Lower(Trimmed(content.substr(equals + 1))) == Lower(binding.button);
}

// Marks the lines from first (from 0) to the end line after it (or to the next begin line of a
// block left open); true when one of them is a button line for binding.
bool MarkBlock(const std::vector<std::string>& lines, size_t first, const LircrcBinding& binding,
               std::vector<bool>& marked) {
  bool names = false;
  for (size_t line = first; line < lines.size(); ++line) {
    if (line > first && Lower(Trimmed(lines[line])).starts_with("begin")) break;
    marked[line] = true;
    names = names || IsButtonLine(lines[line], binding);
    if (Lower(Trimmed(lines[line])) == "end") break;
  }
  return names;
}

// The text without the blocks that name binding: those of the entries that the library reads
// for it, from an entry's begin line to the end line after it, and the blocks with a problem
// (which the library skips) that have a button line for it: an edit may mend those.
Remainder WithoutBlocksNaming(const std::string& text, const LircrcBinding& binding) {
  std::vector<std::string> lines = Lines(text);
  std::vector<bool> dropped(lines.size(), false);
  Remainder remainder;
  const MapReading reading = ReadMap(text);
  for (const Entry& entry : reading.entries) {
    if (!entry.block || !Names(entry, binding)) continue;
    ++remainder.blocks;
    MarkBlock(lines, entry.line - 1, binding, dropped);
  }
  for (unsigned problem : reading.problemLines) {
    // The block around the problem's line: none when an end line comes first.
    size_t begin = std::min<size_t>(problem, lines.size());
    while (begin > 0 && !Lower(Trimmed(lines[begin - 1])).starts_with("begin") &&
           Lower(Trimmed(lines[begin - 1])) != "end") {
      --begin;
    }
    if (begin == 0 || Lower(Trimmed(lines[begin - 1])) == "end") continue;
    std::vector<bool> block(lines.size(), false);
    if (!MarkBlock(lines, begin - 1, binding, block)) continue;
    ++remainder.blocks;
    for (size_t line = 0; line < lines.size(); ++line) dropped[line] = dropped[line] || block[line];
  }
  for (size_t line = 0; line < lines.size(); ++line) {
    if (dropped[line]) continue;
    if (IsBlank(lines[line])) {
      ++remainder.blankLines;
    } else {
      remainder.lines += lines[line];
    }
  }
  // The file's byte-order mark stays at its start (checked apart), whichever line follows it.
  if (remainder.lines.starts_with(kByteOrderMark)) remainder.lines.erase(0, kByteOrderMark.size());
  return remainder;
}

// Every line outside the blocks naming binding is as it was, byte for byte, but for blank lines
// beside the blocks added or removed (one on each side at most); a file without a final line end
// may gain one before a block added at its end.
std::string CheckUntouchedBytes(const std::string& before, const std::string& after,
                                const LircrcBinding& binding) {
  const Remainder kept = WithoutBlocksNaming(before, binding);
  const Remainder now = WithoutBlocksNaming(after, binding);
  const bool sameLines = now.lines == kept.lines ||
                         (!kept.lines.empty() && kept.lines.back() != '\n' &&
                          (now.lines == kept.lines + "\n" || now.lines == kept.lines + "\r\n"));
  const size_t blankChange = now.blankLines > kept.blankLines ? now.blankLines - kept.blankLines
                                                              : kept.blankLines - now.blankLines;
  if (sameLines && blankChange <= 2 * (kept.blocks + now.blocks)) return "";
  return "lines outside the blocks of the binding changed (" + std::to_string(kept.blankLines) +
         " blank lines before, " + std::to_string(now.blankLines) + " after)\n--- kept:\n" +
         kept.lines + "\n--- now:\n" + now.lines;
}

std::string NewMessage(const MapReading& before, const MapReading& after) {
  for (const std::string& message : after.messages) {
    if (after.entries.empty() &&
        message == " no usable gen_zedo entry; the built-in table stays in force") {
      continue;
    }
    if (before.messages.count(message) == 0) return message;
  }
  return "";
}

bool MapIsEdited(const std::string& text) {
  return text.size() <= kLargestEditedFile &&
         FindMapTextEncoding(reinterpret_cast<const unsigned char*>(text.data()),
                             static_cast<unsigned>(text.size())) == MAP_TEXT_UTF8 &&
         ReadMap(text).entries.size() < kMostEditedEntries;
}

template <size_t count>
const char* Pick(const std::array<const char*, count>& words, uint8_t choice) {
  return words[choice % count];
}

// The binding of an edit's four bytes.
LircrcBinding MapEditBinding(const uint8_t* edit, const MapReading& reading) {
  LircrcBinding binding;
  const bool fromFile = (edit[1] & 0x80) != 0 && !reading.entries.empty();
  if (fromFile) {
    const Entry& entry = reading.entries[edit[2] % reading.entries.size()];
    binding.remote = entry.remote;
    binding.button = entry.button;
  } else {
    binding.remote = Pick(kRemotes, edit[1]);
    binding.button = Pick(kButtons, edit[2]);
  }
  binding.config = Pick(kConfigs, edit[3]);
  binding.repeat = (edit[3] >> 3) % 3;
  binding.delay = (edit[3] >> 5) % 3;
  return binding;
}

std::string Describe(bool remove, const LircrcBinding& binding, const std::string& before,
                     const std::string& after) {
  return std::string(remove ? "remove " : "set ") + binding.remote + " " + binding.button +
         (remove ? ""
                 : " = " + binding.config + " repeat " + std::to_string(binding.repeat) +
                       " delay " + std::to_string(binding.delay)) +
         "\n--- before:\n" + before + "\n--- after:\n" + after;
}

std::string CheckMapEdit(LircrcDocument& document, const uint8_t* edit) {
  const std::string before = document.bytes();
  const MapReading read = ReadMap(before);
  const LircrcBinding binding = MapEditBinding(edit, read);
  const bool remove = edit[0] % 3 == 0;
  const bool wasBound = !RowsNaming(read, binding).empty();
  std::string fault;
  if (remove) {
    const bool removed = document.RemoveBinding(binding.remote, binding.button);
    if (removed != wasBound) fault = removed ? "removed what was not bound" : "nothing removed";
  } else {
    document.SetBinding(binding);
  }
  const std::string after = document.bytes();
  // A map whose NUL bytes make the library take the edited text for UTF-16: the setup's save
  // check reads every edit back as the library does and refuses this one, so it is never saved.
  const auto encoding = [](const std::string& bytes) {
    return FindMapTextEncoding(reinterpret_cast<const unsigned char*>(bytes.data()),
                               static_cast<unsigned>(bytes.size()));
  };
  if (!remove && encoding(after) != encoding(before)) return "";
  const MapReading reading = ReadMap(after);
  const std::vector<std::string> rows = RowsNaming(reading, binding);
  const std::string wanted = WantedRow(binding);
  if (fault.empty() && remove && !rows.empty()) fault = "still bound after removal";
  if (fault.empty() && !remove && rows != std::vector<std::string>{wanted}) {
    fault = "not read back once as " + wanted;
  }
  if (fault.empty() && !remove && !wasBound && FirstFound(after, binding) != wanted) {
    fault = "a press finds " + FirstFound(after, binding) + ", not " + wanted;
  }
  if (fault.empty()) {
    const std::string message = NewMessage(read, reading);
    if (!message.empty()) fault = "new problem:" + message;
  }
  if (fault.empty()) fault = CheckUntouchedBytes(before, after, binding);
  if (fault.empty() && after.starts_with(kByteOrderMark) != before.starts_with(kByteOrderMark)) {
    fault = "the byte-order mark changed";
  }
  if (fault.empty() && !remove) {
    document.SetBinding(binding);
    if (document.bytes() != after) fault = "setting it again changed the file";
  }
  return fault.empty() ? "" : fault + "\n" + Describe(remove, binding, before, after);
}

// --- settings.ini ---------------------------------------------------------------------------

struct SettingsEdit {
  const char* section;
  const char* key;
  std::array<const char*, 4> values;
};

const std::array<SettingsEdit, 4> kSettingsEdits = {{
    {"display", "show", {"yes", "no", "yes", "no"}},
    {"display", "position", {"bottom", "top", "centre", "top"}},
    {"display", "seconds", {"1.5", "0.5", "30", ".75"}},
    {"server", "address", {"192.168.1.20", "127.0.0.1:8765", "[::1]:9000", "mediabox.local"}},
}};

struct SettingsReading {
  Settings settings;
  std::set<std::string> messages;
  bool wholeFileProblem = false;
};

void CollectSettingsMessage(void* context, const char* message) {
  auto& reading = *static_cast<SettingsReading*>(context);
  const std::string text = message;
  if (text.starts_with("settings.ini:0:")) reading.wholeFileProblem = true;
  reading.messages.insert(WithoutPlace(text));
}

SettingsReading ReadSettings(const std::string& text) {
  SettingsReading reading;
  ParseSettings("settings.ini", reinterpret_cast<const unsigned char*>(text.data()),
                static_cast<unsigned>(std::min<size_t>(text.size(), SETTINGS_MAX_FILE_SIZE + 1)),
                &reading.settings, CollectSettingsMessage, &reading);
  return reading;
}

MapTextEncoding EncodingFound(const std::string& bytes) {
  return FindMapTextEncoding(reinterpret_cast<const unsigned char*>(bytes.data()),
                             static_cast<unsigned>(bytes.size()));
}

bool SameSettings(const Settings& a, const Settings& b) {
  return a.display.show == b.display.show && a.display.position == b.display.position &&
         a.display.milliseconds == b.display.milliseconds && a.hasAddress == b.hasAddress &&
         (!a.hasAddress ||
          (std::string(a.address.host) == b.address.host && a.address.port == b.address.port));
}

std::string Describe(const Settings& settings) {
  return "show " + std::to_string(settings.display.show) + " position " +
         std::to_string(settings.display.position) + " milliseconds " +
         std::to_string(settings.display.milliseconds) + " address " +
         (settings.hasAddress ? std::string(settings.address.host) + " port " +
                                    std::to_string(settings.address.port)
                              : std::string("none"));
}

// The settings read before, with the key set to value as a file of that line alone gives it.
Settings Expected(const Settings& before, const SettingsEdit& edit, const char* value) {
  const Settings alone =
      ReadSettings(std::string("[") + edit.section + "]\n" + edit.key + " = " + value + "\n")
          .settings;
  Settings expected = before;
  const std::string key = edit.key;
  if (key == "show") expected.display.show = alone.display.show;
  if (key == "position") expected.display.position = alone.display.position;
  if (key == "seconds") expected.display.milliseconds = alone.display.milliseconds;
  if (key == "address") {
    expected.hasAddress = alone.hasAddress;
    expected.address = alone.address;
  }
  return expected;
}

std::string CheckSettingsEdit(SettingsDocument& document, const uint8_t* edit) {
  const std::string before = document.bytes();
  const SettingsReading read = ReadSettings(before);
  const SettingsEdit& change = kSettingsEdits[edit[0] % kSettingsEdits.size()];
  const char* value = change.values[edit[1] % change.values.size()];
  const bool made = document.Set(change.section, change.key, value);
  const std::string after = document.bytes();
  const SettingsReading reading = ReadSettings(after);
  std::string fault;
  // Refused only where any line added would change the encoding that the library finds.
  if (!made && after != before) {
    fault = "a refused edit changed the file";
  } else if (!made && EncodingFound(before + "[") == EncodingFound(before)) {
    fault = "a safe edit was refused";
  }
  const Settings expected = Expected(read.settings, change, value);
  if (fault.empty() && made && !SameSettings(reading.settings, expected)) {
    fault = "read back as " + Describe(reading.settings) + ", not " + Describe(expected);
  }
  for (const std::string& message : reading.messages) {
    if (fault.empty() && read.messages.count(message) == 0) fault = "new problem:" + message;
  }
  if (fault.empty()) {
    ::testing::AssertionResult within = ChangedWithinOneLine(before, after);
    if (!within) fault = "more than one line changed";
  }
  if (fault.empty()) {
    const bool madeAgain = document.Set(change.section, change.key, value);
    if (madeAgain != made || document.bytes() != after) fault = "setting it again changed the file";
  }
  if (fault.empty()) return "";
  return fault + "\nset [" + change.section + "] " + change.key + " = " + value +
         "\n--- before:\n" + before + "\n--- after:\n" + after;
}

bool SettingsAreEdited(const std::string& text) {
  return text.size() <= kLargestEditedFile && !ReadSettings(text).wholeFileProblem;
}

}  // namespace

std::string checkEdits(const uint8_t* data, size_t size) {
  if (size < 1) return "";
  const size_t edits = 1 + (data[0] >> 1) % 4;
  const size_t header = 1 + 4 * edits;
  if (size < header) return "";
  const std::string file(reinterpret_cast<const char*>(data) + header, size - header);
  if ((data[0] & 1) == 0) {
    if (!MapIsEdited(file)) return "";
    LircrcDocument document(file);
    for (size_t edit = 0; edit < edits; ++edit) {
      std::string fault = CheckMapEdit(document, data + 1 + 4 * edit);
      if (!fault.empty()) return fault;
      if (!MapIsEdited(document.bytes())) return "";
    }
    return "";
  }
  if (!SettingsAreEdited(file)) return "";
  SettingsDocument document(file);
  for (size_t edit = 0; edit < edits; ++edit) {
    std::string fault = CheckSettingsEdit(document, data + 1 + 4 * edit);
    if (!fault.empty()) return fault;
  }
  return "";
}
