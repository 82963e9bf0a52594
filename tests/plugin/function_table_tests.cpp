// The function table against every place that shows a function: the button map's reader,
// zedo-buttons' list, the setup's list and the on-screen display.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <iterator>
#include <string>
#include <vector>

#include "irremote/map/button_functions.h"
#include "plugin/display/display_texts.h"
#include "plugin/setup/setup_functions.h"
#include "plugin/utf8_text.h"
#include "tools/zedo-buttons/function_list.h"

namespace {

// What zedo-buttons prints as its list of functions.
std::string ToolFunctionList() {
  FILE* file = std::tmpfile();
  if (file == nullptr) return "";
  PrintFunctionList(file);
  std::rewind(file);
  std::string text;
  for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
  std::fclose(file);
  return text;
}

// The config value with a sign (seek's) and a number in the function's range.
std::string ConfigWithNumber(const ButtonFunction& function, const char* sign) {
  return std::string(function.name) + " " + sign + std::to_string(function.least);
}

std::wstring WithNumber(const char* format, unsigned number) {
  wchar_t text[128];
  std::swprintf(text, std::size(text), WideFromUtf8(format).c_str(), number);
  return text;
}

// The setup's entry for config says words without a number and, with one, its words with it.
void ExpectSetupWords(const ButtonFunction& function, const char* sign,
                      const FunctionWords& words) {
  const std::string config = std::string(function.name) + (sign[0] != '\0' ? " " : "") + sign;
  const std::optional<ChosenFunction> chosen = ChosenFunctionOf(config);
  ASSERT_TRUE(chosen) << config;
  const SetupFunction& entry = *SetupFunctionAt(chosen->index);
  ASSERT_NE(words.words, nullptr) << config;
  EXPECT_STRNE(words.words, "") << config;
  EXPECT_EQ(entry.words, WideFromUtf8(words.words)) << config;
  const bool takesNumber = function.argument != ARGUMENT_NONE;
  EXPECT_EQ(words.wordsWithNumber != nullptr, takesNumber) << config;
  EXPECT_EQ(entry.wordsWithNumber != nullptr, takesNumber) << config;
  if (!takesNumber || words.wordsWithNumber == nullptr) {
    EXPECT_EQ(DescribeConfig(config), WideFromUtf8(words.words)) << config;
    return;
  }
  const std::string withNumber = ConfigWithNumber(function, sign);
  EXPECT_EQ(DescribeConfig(withNumber), WithNumber(words.wordsWithNumber, function.least))
      << withNumber;
}

std::vector<unsigned short> KeyCodesOf(const ButtonFunction& function) {
  switch (function.argument) {
    case ARGUMENT_NONE:
      return {function.keyCode};
    case ARGUMENT_OPTIONAL:
      return {function.keyCode, function.keyCodeWithNumber};
    case ARGUMENT_REQUIRED:
      return {function.keyCodeWithNumber};
    case ARGUMENT_SIGNED:
      return {function.keyCodeWithNumber, function.keyCodeWithMinus};
  }
  return {};
}

}  // namespace

// Every function of the table has its words in every place: the reader finds it by its name,
// zedo-buttons lists it, the setup's list says it in its words (seek once per sign), and each
// of its key codes leads back to it and to its display words.
TEST(FunctionTableTest, EveryFunctionHasItsWordsInEveryPlace) {
  const std::string toolList = ToolFunctionList();
  const ButtonFunction* function;
  unsigned count = 0;
  for (unsigned index = 0; (function = ButtonFunctionAt(index)) != nullptr; ++index, ++count) {
    const std::string name = function->name;
    SCOPED_TRACE(name);
    EXPECT_EQ(FindButtonFunction(function->name, static_cast<unsigned>(name.size())), function);
    const std::string listed = "\n  " + name + (function->argument == ARGUMENT_NONE ? "\n" : " ");
    EXPECT_NE(toolList.find(listed), std::string::npos) << toolList;
    if (function->argument == ARGUMENT_SIGNED) {
      ExpectSetupWords(*function, "+", function->setup);
      ExpectSetupWords(*function, "-", function->setupWithMinus);
    } else {
      ExpectSetupWords(*function, "", function->setup);
    }
    for (const unsigned short keyCode : KeyCodesOf(*function)) {
      EXPECT_EQ(ButtonFunctionOfKey(keyCode), function) << keyCode;
      EXPECT_EQ(ShownWords(keyCode),
                function->shown != nullptr ? WideFromUtf8(function->shown) : L"")
          << keyCode;
    }
  }
  EXPECT_GT(count, 0u);
  // The setup's list holds the table's functions and nothing else: seek counts twice.
  EXPECT_EQ(SetupFunctionCount(), count + 1);
}
