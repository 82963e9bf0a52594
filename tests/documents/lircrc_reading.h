#pragma once
// A lircrc file read by the IR library's own parser, for checking edited files.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin/user_files/lircrc_document.h"

struct ParsedMap {
  // "remote button keyCode/argument repeat delay" per binding, in the order they are tried.
  std::vector<std::string> rows;
  // The messages without their line numbers, which an edit may shift.
  std::vector<std::string> messages;
};

ParsedMap Parse(const std::string& text);

// The rows that a plain file of these bindings gives.
std::vector<std::string> RowsOf(const std::vector<LircrcBinding>& bindings);

// The row of the first binding that a press of remote's button finds; empty for none.
std::string LookUp(const std::string& text, const std::string& remote, const std::string& button);

// Every message of after is one of before's: the edit made no new problem. A map left without
// bindings says so, as any file without them does.
::testing::AssertionResult NoNewMessages(const ParsedMap& before, const ParsedMap& after);
