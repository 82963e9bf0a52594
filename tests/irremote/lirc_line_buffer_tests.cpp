/*
 * Feeds text to a LircLineBuffer in pieces and checks which lines come out. Bytes go in by asking
 * for free space, copying at most that much and committing the count; lines come out by taking
 * until the result is negative. The fixture resets the buffer before each test and gathers the
 * taken lines in one list, so an expectation covers everything taken since the test began.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "irremote/lirc/lirc_line_buffer.h"

namespace {

class LircLineBufferTest : public testing::Test {
 protected:
  void SetUp() override { LircLineBufferReset(&buffer_); }

  // Appends bytes the way a receive does: at most the free space, committed afterwards.
  void Receive(const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
      unsigned room = 0;
      char* space = LircLineBufferFreeSpace(&buffer_, &room);
      // With no room the count would be 0 and the loop would never end. The assertion leaves only
      // this helper, not the calling test.
      ASSERT_GT(room, 0u) << "buffer full while lines are waiting";
      const unsigned count = static_cast<unsigned>(std::min<size_t>(room, bytes.size() - done));
      std::memcpy(space, bytes.data() + done, count);
      LircLineBufferCommit(&buffer_, count);
      done += count;
      // Taking lines between pieces frees space for the rest. After the last piece nothing is
      // taken, so a test can still take the waiting lines itself.
      if (done < bytes.size()) TakeAll();
    }
  }

  // Returns all lines taken so far in the test, not just those of this call.
  std::vector<std::string> TakeAll() {
    char line[LIRC_MAX_LINE_LENGTH];
    int length;
    // Zero is the length of an empty line, so only a negative result ends the loop. The array has
    // no room for a terminator after a longest line, which is why the length is used.
    while ((length = LircLineBufferTakeLine(&buffer_, line)) >= 0) {
      taken_.emplace_back(line, static_cast<size_t>(length));
    }
    return taken_;
  }

  LircLineBuffer buffer_;
  std::vector<std::string> taken_;
};

TEST_F(LircLineBufferTest, NothingIsTakenBeforeTheLineFeed) {
  Receive("0000000000000001 00 KEY_PLAY remote");
  EXPECT_TRUE(TakeAll().empty());
  Receive("\n");
  EXPECT_EQ(TakeAll(), std::vector<std::string>{"0000000000000001 00 KEY_PLAY remote"});
}

TEST_F(LircLineBufferTest, LinesSplitAcrossReceivesAreJoined) {
  Receive("0000000000000001 00 KEY_");
  EXPECT_TRUE(TakeAll().empty());
  Receive("PLAY remote\n0000000000000001 00 KEY");
  Receive("_STOP remote\n");
  EXPECT_EQ(TakeAll(), (std::vector<std::string>{"0000000000000001 00 KEY_PLAY remote",
                                                 "0000000000000001 00 KEY_STOP remote"}));
}

TEST_F(LircLineBufferTest, SeveralLinesOfOneReceiveComeOutOneByOneInOrder) {
  Receive("a\nbb\n\nccc\n");
  char line[LIRC_MAX_LINE_LENGTH];
  EXPECT_EQ(LircLineBufferTakeLine(&buffer_, line), 1);
  EXPECT_EQ(line[0], 'a');
  EXPECT_EQ(LircLineBufferTakeLine(&buffer_, line), 2);
  EXPECT_EQ(LircLineBufferTakeLine(&buffer_, line), 0);
  EXPECT_EQ(LircLineBufferTakeLine(&buffer_, line), 3);
  EXPECT_EQ(std::string(line, 3), "ccc");
  EXPECT_EQ(LircLineBufferTakeLine(&buffer_, line), -1);
}

TEST_F(LircLineBufferTest, LineOfTheLongestLengthIsKept) {
  // The line feed does not count towards the longest length.
  const std::string longest(LIRC_MAX_LINE_LENGTH, 'x');
  Receive(longest + "\nnext\n");
  EXPECT_EQ(TakeAll(), (std::vector<std::string>{longest, "next"}));
}

// The test adds the 11 characters of " KEY_PLAY r" to length, so a length of LIRC_MAX_LINE_LENGTH
// is already 11 too long. If dropping stopped early, that tail would come out as a line of its
// own.
struct OverlongCase {
  size_t length;
  size_t chunk;
};

class LircOverlongLineTest : public LircLineBufferTest,
                             public testing::WithParamInterface<OverlongCase> {};

// An over-long line is dropped whole, however it arrives; the lines around it survive.
TEST_P(LircOverlongLineTest, IsDroppedWhole) {
  const std::string text =
      "before\n" + std::string(GetParam().length, 'y') + " KEY_PLAY r\nafter\n";
  for (size_t at = 0; at < text.size(); at += GetParam().chunk) {
    Receive(text.substr(at, GetParam().chunk));
    TakeAll();
  }
  EXPECT_EQ(TakeAll(), (std::vector<std::string>{"before", "after"}));
}

// From LIRC_BUFFER_SIZE on, the line cannot fit in the buffer at once, so the dropping has to
// carry on over several receives until the line feed.
INSTANTIATE_TEST_SUITE_P(Lengths, LircOverlongLineTest,
                         testing::Values(OverlongCase{LIRC_MAX_LINE_LENGTH, 1000},
                                         OverlongCase{LIRC_MAX_LINE_LENGTH, 7},
                                         OverlongCase{LIRC_BUFFER_SIZE, 1000},
                                         OverlongCase{LIRC_BUFFER_SIZE * 3, 100},
                                         OverlongCase{LIRC_BUFFER_SIZE * 3, 1}));

// The unfinished line has no line feed and stays in the buffer, so only the remainder can be free.
TEST_F(LircLineBufferTest, FreeSpaceLeavesRoomForALineOnceAllLinesAreTaken) {
  Receive(std::string(LIRC_MAX_LINE_LENGTH, 'z'));
  TakeAll();
  unsigned room = 0;
  LircLineBufferFreeSpace(&buffer_, &room);
  EXPECT_GE(room, static_cast<unsigned>(LIRC_BUFFER_SIZE - LIRC_MAX_LINE_LENGTH));
}

TEST_F(LircLineBufferTest, ResetDropsAPartialLine) {
  Receive("0000000000000001 00 KEY_PL");
  LircLineBufferReset(&buffer_);
  Receive("AY r\nnext\n");
  EXPECT_EQ(TakeAll(), (std::vector<std::string>{"AY r", "next"}));
}

// No line feed has ended the over-long line yet. Without the reset, "fresh" would count as its
// tail and be dropped with it.
TEST_F(LircLineBufferTest, ResetEndsTheDroppingOfAnOverlongLine) {
  Receive(std::string(LIRC_MAX_LINE_LENGTH + 1, 'y'));
  TakeAll();
  LircLineBufferReset(&buffer_);
  Receive("fresh\n");
  EXPECT_EQ(TakeAll(), std::vector<std::string>{"fresh"});
}

}  // namespace
