// The setup's function list in plain words, made from the function table (names, numbers,
// ranges, words), so that the two cannot disagree.
#include "plugin/setup/setup_functions.h"

#include <cstring>
#include <cwchar>
#include <deque>
#include <iterator>
#include <vector>

#include "irremote/ascii_text.h"
#include "irremote/map/button_functions.h"
#include "irremote/map/function_value.h"
#include "irremote/remote_key_codes.h"
#include "plugin/utf8_text.h"

namespace {

// The entry of function with sign, its words widened into texts, which keeps them (a deque's
// elements stay where they are as it grows).
SetupFunction Entry(const ButtonFunction& function, const char* sign, const FunctionWords& words,
                    std::deque<std::wstring>& texts) {
  const wchar_t* withNumber = nullptr;
  texts.push_back(WideFromUtf8(words.words));
  const wchar_t* without = texts.back().c_str();
  if (words.wordsWithNumber != nullptr) {
    texts.push_back(WideFromUtf8(words.wordsWithNumber));
    withNumber = texts.back().c_str();
  }
  return {function.name, sign, without, withNumber};
}

// The list made once from the function table, in its order; seek once per sign.
const std::vector<SetupFunction>& Functions() {
  // Static, because the list's entries point into these texts for as long as the program runs. It
  // is declared before the list, whose making fills it.
  static std::deque<std::wstring> texts;
  static const std::vector<SetupFunction> functions = [] {
    std::vector<SetupFunction> list;
    const ButtonFunction* function;
    // A signed function takes two places, so from there on an index into this list is no longer
    // the table's index. ChosenFunction's index refers to this list.
    for (unsigned index = 0; (function = ButtonFunctionAt(index)) != nullptr; ++index) {
      if (function->argument == ARGUMENT_SIGNED) {
        list.push_back(Entry(*function, "+", function->setup, texts));
        list.push_back(Entry(*function, "-", function->setupWithMinus, texts));
      } else {
        list.push_back(Entry(*function, "", function->setup, texts));
      }
    }
    return list;
  }();
  return functions;
}

// Both signs of a function share one name, and so lead to the same table entry with the same
// range.
const ButtonFunction* TableEntry(const SetupFunction& function) {
  return FindButtonFunction(function.name, static_cast<unsigned>(std::strlen(function.name)));
}

// The format must take exactly one unsigned number, and the text must fit in 127 characters and
// the ending null.
std::wstring Formatted(const wchar_t* format, uint32_t number) {
  wchar_t text[128];
  std::swprintf(text, std::size(text), format, static_cast<unsigned>(number));
  return text;
}

// The first word of config, and the rest after the blanks, its sign apart.
struct ConfigParts {
  std::string name;
  std::string sign;
  std::string digits;
  bool hasRest = false;
};

// For example, "seek  -10" gives the name "seek", the sign "-" and the digits "10". Blanks after a
// lone name count as no rest. Nothing is checked here: digits holds whatever follows the sign,
// trailing blanks included, and DigitsValue then rejects it.
ConfigParts SplitConfig(const std::string& config) {
  ConfigParts parts;
  const size_t nameEnd = config.find_first_of(" \t");
  parts.name = config.substr(0, nameEnd);
  if (nameEnd == std::string::npos) return parts;
  const size_t restStart = config.find_first_not_of(" \t", nameEnd);
  if (restStart == std::string::npos) return parts;
  std::string rest = config.substr(restStart);
  parts.hasRest = true;
  if (rest[0] == '+' || rest[0] == '-') {
    parts.sign = rest.substr(0, 1);
    rest.erase(0, 1);
  }
  parts.digits = rest;
  return parts;
}

std::optional<uint32_t> DigitsValue(const std::string& digits) {
  // Nine digits are at most 999,999,999, which fits in 32 bits; ten could pass 4,294,967,295 and
  // wrap to a wrong but plausible number.
  if (digits.empty() || digits.size() > 9) return std::nullopt;
  uint32_t value = 0;
  for (const char digit : digits) {
    if (digit < '0' || digit > '9') return std::nullopt;
    value = value * 10 + static_cast<uint32_t>(digit - '0');
  }
  return value;
}

// "st", "nd", "rd" or "th" after number.
const wchar_t* OrdinalSuffix(uint32_t number) {
  // The teens come first, as their last digit would mislead: 112 leaves 12 and gets "th", while 22
  // passes on to its last digit and gets "nd".
  if (number % 100 >= 11 && number % 100 <= 13) return L"th";
  switch (number % 10) {
    case 1:
      return L"st";
    case 2:
      return L"nd";
    case 3:
      return L"rd";
    default:
      return L"th";
  }
}

}  // namespace

// Null past the end, so a caller can count up until it comes.
const SetupFunction* SetupFunctionAt(size_t index) {
  return index < Functions().size() ? &Functions()[index] : nullptr;
}

size_t SetupFunctionCount() { return Functions().size(); }

// Finds the list entry whose name and sign both match; a signed function written without its sign
// matches neither of its two entries. The number is not held against the range here, so that one
// out of range can still be shown and NumberProblem can explain it.
std::optional<ChosenFunction> ChosenFunctionOf(const std::string& config) {
  const ConfigParts parts = SplitConfig(config);
  const std::optional<uint32_t> number = DigitsValue(parts.digits);
  // A sign alone ("seek -") is a seek whose number is still to come.
  if (parts.hasRest && !parts.digits.empty() && !number) return std::nullopt;
  for (size_t index = 0; index < Functions().size(); ++index) {
    const SetupFunction& function = Functions()[index];
    if (!AsciiNameEquals(function.name, parts.name.data(),
                         static_cast<unsigned>(parts.name.size())) ||
        parts.sign != function.sign)
      continue;
    return ChosenFunction{index, number};
  }
  return std::nullopt;
}

// The way back from ChosenFunctionOf: the "-" entry of seek with 10 gives "seek -10", and without
// a number "seek -", which is read back as the same entry with no number. A number is dropped when
// the function has no words for one.
std::string ConfigOf(const SetupFunction& function, std::optional<uint32_t> number) {
  std::string config = function.name;
  if (number && function.wordsWithNumber != nullptr) {
    config += " " + std::string(function.sign) + std::to_string(*number);
  } else if (function.sign[0] != '\0') {
    config += " " + std::string(function.sign);
  }
  return config;
}

// Signed functions fall under required, like each kind of argument other than none and optional.
NumberUse NumberUseOf(const SetupFunction& function) {
  const ButtonFunction* entry = TableEntry(function);
  if (entry == nullptr || entry->argument == ARGUMENT_NONE) return NumberUse::kNone;
  return entry->argument == ARGUMENT_OPTIONAL ? NumberUse::kOptional : NumberUse::kRequired;
}

std::wstring NumberRangeText(const SetupFunction& function) {
  const ButtonFunction* entry = TableEntry(function);
  if (entry == nullptr || entry->argument == ARGUMENT_NONE) return L"";
  wchar_t text[128];
  // The unit is narrow text from the table, hence %hs in a wide format.
  std::swprintf(text, std::size(text), L"%hs, %u to %u", entry->unit,
                static_cast<unsigned>(entry->least), static_cast<unsigned>(entry->most));
  return text;
}

std::wstring NumberProblem(const SetupFunction& function, std::optional<uint32_t> number) {
  const ButtonFunction* entry = TableEntry(function);
  const NumberUse use = NumberUseOf(function);
  // This also covers a function not found in the table, whose use is kNone, so entry is not null
  // below. A missing number passes only where it is optional.
  if (use == NumberUse::kNone || (!number && use == NumberUse::kOptional)) return L"";
  // Both ends belong to the range. The sign is kept apart, so for "seek -10" it is 10 that is
  // compared.
  if (number && *number >= entry->least && *number <= entry->most) return L"";
  wchar_t text[256];
  std::swprintf(text, std::size(text), L"%ls needs a number from %u to %u (%hs).", function.words,
                static_cast<unsigned>(entry->least), static_cast<unsigned>(entry->most),
                entry->unit);
  return text;
}

// Empty also for a config that matches no list entry, so an empty answer alone does not mean that
// the function is known.
std::wstring ConfigProblem(const std::string& config) {
  const std::optional<ChosenFunction> chosen = ChosenFunctionOf(config);
  return chosen ? NumberProblem(Functions()[chosen->index], chosen->number) : L"";
}

std::wstring DescribeConfig(const std::string& config) {
  const std::optional<ChosenFunction> chosen = ChosenFunctionOf(config);
  if (!chosen) return std::wstring(config.begin(), config.end());
  const SetupFunction& function = Functions()[chosen->index];
  // An entry that has words for a number still gets its plain words while the number is missing,
  // as in "seek -".
  if (chosen->number && function.wordsWithNumber != nullptr) {
    return Formatted(function.wordsWithNumber, *chosen->number);
  }
  return function.words;
}

// Repeat 0 ignores the delay; 1 gives "At every repeat"; 3 with a delay of 5 gives "Every 3rd
// repeat after 5".
std::wstring DescribeRepeat(uint32_t repeat, uint32_t delay) {
  if (repeat == 0) return L"Once per press";
  std::wstring text = L"At every repeat";
  if (repeat > 1) text = Formatted(L"Every %u", repeat) + OrdinalSuffix(repeat) + L" repeat";
  if (delay > 0) text += Formatted(L" after %u", delay);
  return text;
}

// Read by the library's own reader and not through the list above, so the result follows what the
// library makes of the text. Nothing is returned when it cannot read the config or when the
// function has no key code. The span only points into config, which must outlive its use.
std::optional<uint32_t> KeyResultOf(const std::string& config) {
  TextSpan value = {config.data(), static_cast<unsigned>(config.size())};
  FunctionValue read = {};
  TextSpan name = {};
  MessageText problem = {};
  if (ReadFunctionValue(value, &read, &name, &problem) != FUNCTION_VALUE_READ) return std::nullopt;
  if (read.keyCode == 0) return std::nullopt;
  return static_cast<uint32_t>(REMOTE_KEY_RESULT(read.keyCode, read.argument));
}
