// A model of the user: random sequences of what a person does in the setup (learn a button,
// choose a function, type a number, choose a repeat policy, remove, bind again, save) while
// the map is edited or held by another program behind the setup, on generated maps. The setup's
// record of changes is saved as the save does it (the file as it is at Save time, the question
// about a changed file answered at random); after each save the library's own reading of the
// file must give every button the user touched as their last action says, every other button
// as before, and an unchanged save must leave the bytes alone. The seed is printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "irremote/map/button_lookup.h"
#include "irremote/map/button_map_parser.h"
#include "plugin/setup/setup_bindings.h"
#include "plugin/user_files/lircrc_blocks.h"
#include "plugin/user_files/map_save_check.h"
#include "tests/documents/lircrc_reading.h"

namespace setup_user_model_tests {

const std::vector<std::string> kRemotes = {"mce", "tv", "*"};
const std::vector<std::string> kButtons = {"Blue", "OK", "KEY_PLAY", "KEY_STOP"};
const std::vector<std::string> kFunctions = {"stop", "play", "pause", "nothing", "next"};
// The built-in buttons as the library lists them beneath the map's.
const std::vector<std::string> kBuiltIn = {"*\tKEY_PLAY\tplay\t0\t0\t0",
                                           "*\tKEY_STOP\tstop\t0\t0\t0"};

std::string Lower(std::string text) {
  for (char& c : text) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return text;
}

std::string KeyOf(const LircrcBinding& binding) {
  return Lower(binding.remote) + " " + Lower(binding.button);
}

struct Reading {
  std::unique_ptr<ButtonMap> map = std::make_unique<ButtonMap>();
};

void Ignore(void*, ButtonMapMessageKind, const char*) {}

Reading Read(const std::string& text) {
  Reading reading;
  ParseButtonMap("lircrc", text.data(), static_cast<unsigned>(text.size()), reading.map.get(),
                 Ignore, nullptr);
  return reading;
}

// What a press does: "keyCode/argument repeat delay", or "" for nothing found.
std::string Effect(const ButtonBinding* found) {
  if (found == nullptr) return "";
  return std::to_string(found->keyCode) + "/" + std::to_string(found->argument) + " " +
         std::to_string(found->repeat) + " " + std::to_string(found->delay);
}

std::string EffectOf(const LircrcBinding& binding) {
  LircrcDocument alone("");
  alone.SetBinding(binding);
  const Reading reading = Read(alone.bytes());
  return Effect(reading.map->count == 1 ? &reading.map->bindings[0] : nullptr);
}

// What the library makes of a press of the button: the map's entry, else a built-in one.
std::string EffectInFile(const std::string& file, const LircrcBinding& button) {
  const Reading reading = Read(file);
  const ButtonBinding* found =
      FindButtonBindingByName({reading.map->bindings, reading.map->count}, button.remote.data(),
                              static_cast<unsigned>(button.remote.size()), button.button.data(),
                              static_cast<unsigned>(button.button.size()));
  if (found != nullptr) return Effect(found);
  // A built-in binding is not tried for a button that an entry of the map names.
  for (unsigned index = 0; index < reading.map->count; ++index) {
    if (Lower(reading.map->bindings[index].button) == Lower(button.button)) return "";
  }
  for (const std::string& row : kBuiltIn) {
    const SetupBindings builtIn = ReadSetupBindings(row);
    if (Lower(builtIn.rows[0].binding.button) == Lower(button.button)) {
      return EffectOf(builtIn.rows[0].binding);
    }
  }
  return "";
}

// The map's entries named exactly so (ASCII case ignored), and what the last one does.
int EntriesNamed(const std::string& file, const LircrcBinding& button,
                 std::string* effect = nullptr) {
  const Reading reading = Read(file);
  int count = 0;
  for (unsigned index = 0; index < reading.map->count; ++index) {
    const ButtonBinding& entry = reading.map->bindings[index];
    if (Lower(entry.remote) == Lower(button.remote) &&
        Lower(entry.button) == Lower(button.button)) {
      ++count;
      if (effect != nullptr) *effect = Effect(&entry);
    }
  }
  return count;
}

// The rows of the map's entries for buttons not in keys, in order.
std::vector<std::string> OtherRows(const std::string& file,
                                   const std::map<std::string, BindingChange>& keys) {
  std::vector<std::string> rows;
  for (const std::string& row : Parse(file).rows) {
    const size_t second = row.find(' ', row.find(' ') + 1);
    if (keys.count(Lower(row.substr(0, second))) == 0) rows.push_back(row);
  }
  return rows;
}

// IR_STATUS_BINDINGS as the library lists the file: its entries, then the built-in ones.
std::string Listing(const std::string& file) {
  std::string text = "map\tC:\\lircrc\tpresent\n";
  const Reading reading = Read(file);
  const LircrcScan scan = ScanLircrc(file);
  for (unsigned index = 0; index < reading.map->count; ++index) {
    const ButtonBinding& entry = reading.map->bindings[index];
    for (const LircrcBlock& block : scan.blocks) {
      if (block.beginLine + 1 != entry.line) continue;
      const LircrcKeyLine* config = block.Find(LircrcKey::kConfig);
      text += std::string(entry.remote) + "\t" + entry.button + "\t" +
              file.substr(config->valueBegin, config->valueEnd - config->valueBegin) + "\t" +
              std::to_string(entry.repeat) + "\t" + std::to_string(entry.delay) + "\t" +
              std::to_string(entry.line) + "\n";
    }
  }
  // A built-in button that the map names is never tried: not listed.
  for (const std::string& row : kBuiltIn) {
    const LircrcBinding builtIn = ReadSetupBindings(row).rows[0].binding;
    bool named = false;
    for (unsigned index = 0; index < reading.map->count; ++index) {
      named = named || Lower(reading.map->bindings[index].button) == Lower(builtIn.button);
    }
    if (!named) text += row + "\n";
  }
  return text;
}

class User {
 public:
  explicit User(unsigned seed) : random_(seed) {}

  int Below(int limit) { return std::uniform_int_distribution<int>(0, limit - 1)(random_); }
  const std::string& Pick(const std::vector<std::string>& words) {
    return words[static_cast<size_t>(Below(static_cast<int>(words.size())))];
  }

  std::string Block() {
    std::string block = "begin\n    prog = gen_zedo\n";
    if (Below(3)) block += "    remote = " + Pick(kRemotes) + "\n";
    block += "    button = " + Pick(kButtons) + "\n    config = " + Pick(kFunctions) + "\n";
    if (Below(2)) block += "    repeat = " + std::to_string(Below(3)) + "\n";
    if (Below(2)) block += "    delay = " + std::to_string(Below(3)) + "\n";
    return block + "end\n";
  }

  std::string File() {
    std::string text;
    for (int piece = Below(7); piece > 0; --piece) {
      switch (Below(5)) {
        case 0:
          text += "# mine\n";
          break;
        case 1:
          text += "\n";
          break;
        case 2:
          text += "begin\n  prog = irexec\n  button = OK\n  config = ls\nend\n";
          break;
        default:
          text += Block();
      }
    }
    if (Below(2)) {
      std::string crlf;
      for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
      text = crlf;
    }
    return text;
  }

  LircrcBinding Binding(const LircrcBinding& row) {
    LircrcBinding binding = row;
    binding.config = Pick(kFunctions);
    if (Below(4) == 0) binding.config = "seek -" + std::to_string(1 + Below(30));
    return binding;
  }

 private:
  std::mt19937 random_;
};

// The setup open on the file on disk, as the dialog holds it.
struct OpenSetup {
  SetupBindings bindings;
  std::string read;
  bool readable = true;
  // The model: the user's last action on each button since the last save, and the buttons
  // that the map named as the setup last read it.
  std::map<std::string, BindingChange> intended;
  std::vector<std::string> known;
};

std::vector<std::string> KeysOf(const std::string& file) {
  std::vector<std::string> keys;
  const Reading reading = Read(file);
  for (unsigned index = 0; index < reading.map->count; ++index) {
    const ButtonBinding& entry = reading.map->bindings[index];
    keys.push_back(Lower(entry.remote) + " " + Lower(entry.button));
  }
  return keys;
}

struct Disk {
  std::string bytes;
  bool held = false;
};

void Open(OpenSetup& setup, const Disk& disk) {
  setup.bindings = ReadSetupBindings(Listing(disk.bytes));
  setup.readable = !disk.held;
  setup.read = disk.held ? "" : disk.bytes;
  setup.intended.clear();
  setup.known = KeysOf(disk.bytes);  // As the library lists it, read or not.
}

std::string Describe(const OpenSetup& setup) {
  std::string text = "\nintended:";
  for (const auto& [key, change] : setup.intended) {
    text += "\n  " + key + (change.removal ? " removed" : " = " + change.binding.config);
  }
  return text;
}

// Whether the file gives every button touched as intended already, each named by one entry.
bool AlreadyHolds(const std::string& file, const std::map<std::string, BindingChange>& intended) {
  for (const auto& [key, change] : intended) {
    std::string effect;
    const int named = EntriesNamed(file, change.binding, &effect);
    if (change.removal ? named != 0 : (named != 1 || effect != EffectOf(change.binding))) {
      return false;
    }
  }
  return true;
}

// Whether the file gives each button touched as the user's last action on it says.
::testing::AssertionResult Satisfied(const std::string& file,
                                     const std::map<std::string, BindingChange>& intended) {
  for (const auto& [key, change] : intended) {
    if (change.removal && EntriesNamed(file, change.binding) != 0) {
      return ::testing::AssertionFailure() << key << " not removed\n";
    }
    if (!change.removal && EffectInFile(file, change.binding) != EffectOf(change.binding)) {
      return ::testing::AssertionFailure() << key << " not bound as chosen\n";
    }
  }
  return ::testing::AssertionSuccess();
}

void Save(User& user, OpenSetup& setup, Disk& disk) {
  if (!HasChanges(setup.bindings)) {
    EXPECT_TRUE(setup.intended.empty()) << "changes lost:\n" << disk.bytes << Describe(setup);
    return;
  }
  if (disk.held) return;  // Not read, so never written; the changes stay.
  if (!setup.readable || disk.bytes != setup.read) {
    const int answer = user.Below(3);
    if (answer == 2) return;  // Cancel
    if (answer == 1) {        // No: read again, the changes dropped.
      Open(setup, disk);
      return;
    }
    setup.read = disk.bytes;  // Yes: into the file as it is now.
    setup.readable = true;
  }
  const std::string before = disk.bytes;
  const std::vector<BindingChange> changes = setup.bindings.changes;
  const std::string after = ApplyChanges(changes, before);
  if (!MapSaveProblem(before, after, changes).empty()) {
    // Refused, nothing written, the changes kept: only where the library would not read them
    // as meant (an entry above takes the button's presses first).
    EXPECT_FALSE(Satisfied(after, setup.intended)) << "refused needlessly\n" << after;
    return;
  }
  if (AlreadyHolds(before, setup.intended)) {
    EXPECT_EQ(after, before) << "written though nothing changed";
  }
  disk.bytes = after;
  setup.read = after;
  // What the setup knows the map names: as listed, with what the user saved.
  for (const auto& [key, change] : setup.intended) {
    std::erase(setup.known, key);
    if (!change.removal) setup.known.push_back(key);
  }
  ForgetSavedChanges(setup.bindings, changes);
  EXPECT_TRUE(Satisfied(after, setup.intended)) << after << Describe(setup);
  EXPECT_EQ(OtherRows(after, setup.intended), OtherRows(before, setup.intended))
      << "untouched buttons changed\n"
      << before << "----\n"
      << after;
  setup.intended.clear();
  // The library reads the file again; the list follows it.
  if (user.Below(2)) Open(setup, disk);
}

// The row as the user left it: a change, unless it is back as the file gave it when read; an
// action that left the row as it was changes nothing.
void Intend(OpenSetup& setup, const SetupRow& row, const LircrcBinding& before) {
  const LircrcBinding& binding = row.binding;
  if (binding.config == before.config && binding.repeat == before.repeat &&
      binding.delay == before.delay) {
    return;
  }
  const LircrcBinding& listed = row.listed;
  if (KeyOf(binding) == KeyOf(listed) && binding.config == listed.config &&
      binding.repeat == listed.repeat && binding.delay == listed.delay) {
    setup.intended.erase(KeyOf(binding));
  } else {
    setup.intended[KeyOf(binding)] = {binding, false};
  }
}

void Act(User& user, OpenSetup& setup, Disk& disk) {
  SetupBindings& bindings = setup.bindings;
  const int action = user.Below(10);
  size_t row = bindings.rows.empty()
                   ? 0
                   : static_cast<size_t>(user.Below(static_cast<int>(bindings.rows.size())));
  if (action <= 1 || bindings.rows.empty()) {
    // A press: its row is selected (added when new), and a function chosen for it.
    row = RowForPress(bindings, user.Pick(kRemotes), user.Pick(kButtons));
  }
  SetupRow& selected = bindings.rows[row];
  switch (action) {
    case 0:
    case 1:
    case 2:
    case 3: {  // Choose a function, or type its number.
      const LircrcBinding before = selected.binding;
      const LircrcBinding chosen = user.Binding(selected.binding);
      ChangeRow(bindings, row, chosen.config, selected.binding.repeat, selected.binding.delay);
      Intend(setup, bindings.rows[row], before);
      break;
    }
    case 4:  // A repeat policy, for a row with a function.
      if (!selected.binding.config.empty()) {
        const unsigned repeat = static_cast<unsigned>(user.Below(3));
        const LircrcBinding before = selected.binding;
        ChangeRow(bindings, row, selected.binding.config, repeat, repeat == 0 ? 0 : 2);
        Intend(setup, bindings.rows[row], before);
      }
      break;
    case 5: {  // Remove.
      const LircrcBinding button = selected.binding;
      const bool builtIn = selected.builtIn;
      RemoveRow(bindings, row);
      const std::vector<std::string>& known = setup.known;
      if (builtIn) {
        Intend(setup, bindings.rows[row], button);
      } else if (std::find(known.begin(), known.end(), KeyOf(button)) != known.end()) {
        setup.intended[KeyOf(button)] = {button, true};
      } else {
        setup.intended.erase(KeyOf(button));  // Never in the file: nothing to remove.
      }
      break;
    }
    case 6:
    case 7:
      Save(user, setup, disk);
      break;
    case 8:  // Edited behind the setup.
      disk.bytes += user.Below(2) ? "# edited\n" : user.Block();
      break;
    default:  // Held by another program, or let go.
      disk.held = !disk.held;
  }
}

TEST(SetupUserModel, TheFileEndsAsTheUsersLastActionsSay) {
  // A new seed each run; ZEDO_MODEL_SEED repeats a run.
  const char* chosen = std::getenv("ZEDO_MODEL_SEED");
  const unsigned seed = chosen != nullptr ? static_cast<unsigned>(std::strtoul(chosen, nullptr, 10))
                                          : std::random_device{}();
  std::printf("setup user model seed %u\n", seed);
  SCOPED_TRACE("seed " + std::to_string(seed));
  User user(seed);
  for (int session = 0; session < 400 && !HasFailure(); ++session) {
    Disk disk{user.File(), user.Below(6) == 0};
    OpenSetup setup;
    Open(setup, disk);
    for (int step = 0; step < 25 && !HasFailure(); ++step) Act(user, setup, disk);
    disk.held = false;
    Save(user, setup, disk);
  }
}

}  // namespace setup_user_model_tests
