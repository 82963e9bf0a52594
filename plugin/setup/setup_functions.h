#pragma once
// The remote's functions in plain words for the setup: the choices of its function list, what a
// config value ("seek -10") does ("Seek back 10 seconds"), how a repeat policy acts, and the
// key code that a config value gives, which Try performs.

#include <cstdint>
#include <optional>
#include <string>

// One entry of the setup's function list: a function of the button map, with the sign that
// seek takes ("+" or "-", else empty).
struct SetupFunction {
  const char* name;
  const char* sign;
  const wchar_t* words;            // without a number: "Next track"
  const wchar_t* wordsWithNumber;  // with one, %u for it: "Next %u tracks"; null: takes none
};

// The entries in the order of the list; index past the end: null.
const SetupFunction* SetupFunctionAt(size_t index);
size_t SetupFunctionCount();

// The entry of a config value, and its number (none when the value has none); nullopt for a
// value that names no function.
struct ChosenFunction {
  size_t index = 0;
  std::optional<uint32_t> number;
};
std::optional<ChosenFunction> ChosenFunctionOf(const std::string& config);

// The config value of an entry and number: "seek -10", "play"; a seek without its number keeps
// its sign ("seek -"), so that the entry is still known while the number is being typed.
std::string ConfigOf(const SetupFunction& function, std::optional<uint32_t> number);

// Whether an entry takes a number: never, may, or must.
enum class NumberUse { kNone, kOptional, kRequired };
NumberUse NumberUseOf(const SetupFunction& function);
// Its number's range and unit: "seconds, 1 to 65535".
std::wstring NumberRangeText(const SetupFunction& function);
// Empty when number suits the entry, else a message in plain words.
std::wstring NumberProblem(const SetupFunction& function, std::optional<uint32_t> number);

// Empty when config's number suits its function (or config names none of the list's), else
// the problem as NumberProblem says it: "digit 12" cannot be saved.
std::wstring ConfigProblem(const std::string& config);

// What config does in plain words: "Seek back 10 seconds"; the value itself for one that
// names no function.
std::wstring DescribeConfig(const std::string& config);
// How a binding acts on a held button: "Once per press", "At every repeat", "Every 2nd repeat
// after 3".
std::wstring DescribeRepeat(uint32_t repeat, uint32_t delay);

// The key code with its number in the high 16 bits, as IR_GetKeyCode gives it; nullopt for a
// value that gives none (nothing, or not a function).
std::optional<uint32_t> KeyResultOf(const std::string& config);
