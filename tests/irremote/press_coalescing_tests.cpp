// Waiting repeats of a held button are taken together; new presses and other buttons never
// dropped.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "irremote/presses/press_coalescing.h"

namespace {

// Buttons A and B; C gives the same key code as A from a binding of its own.
const ButtonBinding kBindings[] = {
    {"*", "A", 1, 0, 1, 0, 0}, {"*", "B", 2, 0, 1, 0, 0}, {"*", "C", 1, 0, 1, 0, 0}};

// A press written as button and repeat count: "A0", "B12".
RemotePress PressOf(const std::string& text) {
  RemotePress press{};
  press.binding = &kBindings[text[0] - 'A'];
  press.keyCode = press.binding->keyCode;
  press.repeat = std::stoul(text.substr(1));
  return press;
}

std::string TextOf(const RemotePress& press) {
  return std::string(1, press.binding->button[0]) + std::to_string(press.repeat);
}

int NextWaiting(void* context, RemotePress* press) {
  auto* waiting = static_cast<std::deque<RemotePress>*>(context);
  if (waiting->empty()) return 0;
  *press = waiting->front();
  waiting->pop_front();
  return 1;
}

struct CoalescingCase {
  const char* name;
  // What arrives before each call; one entry per call.
  std::vector<std::vector<std::string>> arrivals;
  // What each call gives; "" for nothing.
  std::vector<std::string> taken;
};

class PressCoalescingTest : public testing::TestWithParam<CoalescingCase> {};

TEST_P(PressCoalescingTest, TakesTheNewestWaitingRepeat) {
  PressCoalescer coalescer;
  PressCoalescerReset(&coalescer);
  std::deque<RemotePress> waiting;
  std::vector<std::string> taken;
  for (const auto& arrival : GetParam().arrivals) {
    for (const std::string& text : arrival) waiting.push_back(PressOf(text));
    RemotePress press{};
    taken.push_back(TakeCoalescedPress(&coalescer, NextWaiting, &waiting, &press) ? TextOf(press)
                                                                                  : "");
  }
  EXPECT_EQ(taken, GetParam().taken);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, PressCoalescingTest,
    testing::Values(
        CoalescingCase{
            "HeldButtonAllWaiting", {{"A0", "A1", "A2", "A3"}, {}, {}}, {"A0", "A3", ""}},
        CoalescingCase{"RepeatsArrivingBetweenPolls",
                       {{"A0"}, {"A1", "A2"}, {"A3"}, {"A4", "A5", "A6"}, {}},
                       {"A0", "A2", "A3", "A6", ""}},
        CoalescingCase{
            "NewPressAfterRepeats", {{"A1", "A2", "A0", "A1"}, {}, {}}, {"A2", "A0", "A1"}},
        CoalescingCase{"NewPressesAreNeverTakenTogether",
                       {{"A0", "A0", "A0"}, {}, {}, {}},
                       {"A0", "A0", "A0", ""}},
        CoalescingCase{"OtherButtonEndsTheRun",
                       {{"A1", "A2", "B1", "B2", "A3"}, {}, {}, {}},
                       {"A2", "B2", "A3", ""}},
        CoalescingCase{"OtherButtonInBetween", {{"A1", "B0", "A2"}, {}, {}}, {"A1", "B0", "A2"}},
        CoalescingCase{"SameKeyFromAnotherButton", {{"A1", "C1", "C2"}, {}, {}}, {"A1", "C2", ""}},
        CoalescingCase{
            "HeldBackPressTakesLaterRepeats", {{"A1", "B1"}, {"B2", "B3"}, {}}, {"A1", "B3", ""}}),
    [](const testing::TestParamInfo<CoalescingCase>& info) {
      return std::string(info.param.name);
    });

TEST(PressCoalescingTest, HeldBackPressIsKeptWhenTheMapChanges) {
  PressCoalescer coalescer;
  PressCoalescerReset(&coalescer);
  std::deque<RemotePress> waiting = {PressOf("A1"), PressOf("B1")};
  RemotePress press{};
  ASSERT_TRUE(TakeCoalescedPress(&coalescer, NextWaiting, &waiting, &press));
  PressCoalescerForgetBindings(&coalescer);
  waiting.push_back(PressOf("B2"));
  ASSERT_TRUE(TakeCoalescedPress(&coalescer, NextWaiting, &waiting, &press));
  EXPECT_EQ(press.keyCode, 2);
  EXPECT_EQ(press.repeat, 1u);
  ASSERT_TRUE(TakeCoalescedPress(&coalescer, NextWaiting, &waiting, &press));
  EXPECT_EQ(TextOf(press), "B2");
}

}  // namespace
