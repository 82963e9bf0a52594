/*
 * Works out which key code and number a lircrc block's config value stands for, as the expected
 * result to compare with a parsed binding. configBindingOf walks the lines after the block's
 * "begin" line, strips comments and blanks, and passes the first config value to
 * modelBindingOfValue. That takes a bare number as a key code, or looks the first word up in
 * kModelFunctions and lets modelWithNumber check what follows. An empty optional means that the
 * block gives no valid binding.
 */
#include "fuzz/config_value_model.h"

#include <array>
#include <cstdint>

namespace {

bool isConfigBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

bool sameConfigWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Only ASCII letters are folded, whatever the locale: 'A' (65) becomes 'a' (97), and other
    // bytes must match exactly.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::string_view withoutOuterBlanks(std::string_view text) {
  while (!text.empty() && isConfigBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isConfigBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Line number (from 1) without its line feed and its comment ('#' at its start or after a
// blank), withoutOuterBlanks.
std::string_view configLineText(std::string_view text, const LircrcLines& lines, unsigned number) {
  // Line numbers count from 1 but starts is indexed from 0, so number must lie between 1 and
  // lines.count.
  const size_t start = lines.starts[number - 1];
  size_t end = text.find('\n', start);
  if (end == std::string_view::npos) end = text.size();
  std::string_view line = text.substr(start, end - start);
  for (size_t i = 0; i < line.size(); ++i) {
    // "play # evening" is cut to "play ", while "a#b" stays whole because no blank precedes the
    // '#'.
    if (line[i] == '#' && (i == 0 || isConfigBlank(line[i - 1]))) {
      line = line.substr(0, i);
      break;
    }
  }
  return withoutOuterBlanks(line);
}

// Which forms a function accepts: the name alone, the name with or without a number, only with a
// number, or only with a number that carries a sign.
enum class ModelTakes { nothing, maybeNumber, number, signedNumber };

struct ModelFunction {
  std::string_view name;
  ModelTakes takes;
  unsigned keyCode;          // without a number
  unsigned modelWithNumber;  // with a number, or with '+'
  unsigned withMinus;        // with '-'
  // Both bounds are inclusive and apply to the digits without their sign.
  unsigned least, most;
};

// The first row whose name matches decides, so names must be unique. A key code of 0 belongs to a
// form that the row's takes value rules out, except in the "nothing" row, where 0 is the result.
constexpr std::array<ModelFunction, 32> kModelFunctions{{
    {"play", ModelTakes::nothing, 2037, 0, 0, 0, 0},
    {"pause", ModelTakes::nothing, 2032, 0, 0, 0, 0},
    {"stop", ModelTakes::nothing, 2038, 0, 0, 0, 0},
    {"play-pause", ModelTakes::nothing, 2039, 0, 0, 0, 0},
    {"rewind", ModelTakes::nothing, 2034, 0, 0, 0, 0},
    {"forward", ModelTakes::nothing, 2036, 0, 0, 0, 0},
    {"seek", ModelTakes::signedNumber, 0, 2104, 2105, 1, 65535},
    {"next", ModelTakes::maybeNumber, 2014, 2106, 0, 1, 65535},
    {"previous", ModelTakes::maybeNumber, 2020, 2107, 0, 1, 65535},
    {"track", ModelTakes::number, 0, 2108, 0, 1, 65535},
    {"digit", ModelTakes::number, 0, 2109, 0, 0, 9},
    {"start-of-list", ModelTakes::nothing, 2114, 0, 0, 0, 0},
    {"end-of-list", ModelTakes::nothing, 2115, 0, 0, 0, 0},
    {"channel-up", ModelTakes::nothing, 2017, 0, 0, 0, 0},
    {"channel-down", ModelTakes::nothing, 2016, 0, 0, 0, 0},
    {"volume-up", ModelTakes::maybeNumber, 2000, 2100, 0, 1, 100},
    {"volume-down", ModelTakes::maybeNumber, 2001, 2101, 0, 1, 100},
    {"volume", ModelTakes::number, 0, 2102, 0, 0, 100},
    {"mute", ModelTakes::nothing, 2103, 0, 0, 0, 0},
    {"shuffle", ModelTakes::nothing, 2110, 0, 0, 0, 0},
    {"repeat", ModelTakes::nothing, 2111, 0, 0, 0, 0},
    {"stop-after-current", ModelTakes::nothing, 2112, 0, 0, 0, 0},
    {"fade-stop", ModelTakes::nothing, 2113, 0, 0, 0, 0},
    {"ok", ModelTakes::nothing, 2021, 0, 0, 0, 0},
    {"left", ModelTakes::nothing, 2025, 0, 0, 0, 0},
    {"right", ModelTakes::nothing, 2040, 0, 0, 0, 0},
    {"menu", ModelTakes::nothing, 1996, 0, 0, 0, 0},
    {"zoom", ModelTakes::nothing, 2044, 0, 0, 0, 0},
    {"show-player", ModelTakes::nothing, 2116, 0, 0, 0, 0},
    {"info", ModelTakes::nothing, 2117, 0, 0, 0, 0},
    {"command", ModelTakes::number, 0, 2118, 0, 40000, 65535},
    {"nothing", ModelTakes::nothing, 0, 0, 0, 0, 0},
}};

bool onlyDigits(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The value of digits, or more than 65535 for a longer number.
uint64_t valueOfDigits(std::string_view digits) {
  uint64_t value = 0;
  for (const char c : digits) {
    value = value * 10 + static_cast<uint64_t>(c - '0');
    // Stopping here keeps value from overflowing however many digits follow, and 65536 is above
    // every upper bound in the table.
    if (value > 65535) return 65536;
  }
  return value;
}

std::optional<ConfigBinding> modelWithNumber(const ModelFunction& function,
                                             std::string_view number) {
  const bool sign = !number.empty() && (number[0] == '+' || number[0] == '-');
  // A sign must be present exactly when the function wants one: both "seek 5" and "volume +5" are
  // refused.
  if (sign != (function.takes == ModelTakes::signedNumber)) return std::nullopt;
  const std::string_view digits = sign ? number.substr(1) : number;
  if (!onlyDigits(digits)) return std::nullopt;
  const uint64_t value = valueOfDigits(digits);
  if (value < function.least || value > function.most) return std::nullopt;
  // The direction is carried by the key code, not the argument: "seek -30" gives 2105 with 30,
  // "seek +30" gives 2104 with 30.
  const unsigned keyCode = sign && number[0] == '-' ? function.withMinus : function.modelWithNumber;
  return ConfigBinding{keyCode, static_cast<unsigned>(value)};
}

std::optional<ConfigBinding> modelBindingOfValue(std::string_view value) {
  // A bare number is not looked up in the table: "2037" gives the same binding as "play".
  if (onlyDigits(value)) return ConfigBinding{static_cast<unsigned>(valueOfDigits(value)), 0};
  size_t nameEnd = 0;
  while (nameEnd < value.size() && !isConfigBlank(value[nameEnd])) ++nameEnd;
  const std::string_view name = value.substr(0, nameEnd);
  const std::string_view number = withoutOuterBlanks(value.substr(nameEnd));
  for (const ModelFunction& function : kModelFunctions) {
    if (!sameConfigWord(function.name, name)) continue;
    if (number.empty()) {
      // A missing number ends the search with no binding, since no later row has this name.
      if (function.takes == ModelTakes::number || function.takes == ModelTakes::signedNumber) break;
      return ConfigBinding{function.keyCode, 0};
    }
    if (function.takes == ModelTakes::nothing) break;
    return modelWithNumber(function, number);
  }
  return std::nullopt;
}

}  // namespace

std::optional<ConfigBinding> configBindingOf(std::string_view text, const LircrcLines& lines,
                                             unsigned beginLine) {
  for (unsigned number = beginLine + 1; number <= lines.count; ++number) {
    const std::string_view line = configLineText(text, lines, number);
    // Only the first '=' separates key from value, so any further one stays in the value.
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      // Three letters are enough to close the block, so "END" and "endless" both do. A line with
      // '=' never closes it.
      if (sameConfigWord(line.substr(0, 3), "end")) return std::nullopt;
      continue;
    }
    if (sameConfigWord(withoutOuterBlanks(line.substr(0, equals)), "config")) {
      // The first config line settles the result, even when its value is invalid; later ones in
      // the block are not read.
      return modelBindingOfValue(withoutOuterBlanks(line.substr(equals + 1)));
    }
  }
  return std::nullopt;
}
