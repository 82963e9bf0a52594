/*
 * Runs LircParseAddress over two tables of texts, one it must accept and one it must refuse. An
 * accepted text gives a null result and fills host and port, and LircAppendAddress then turns the
 * same structure back into text. A refused text gives a message instead, which is compared word
 * for word, so rewording one in the parser means changing it here too.
 */
#include <gtest/gtest.h>

#include <string>

#include "irremote/lirc/lirc_address.h"

namespace {

struct AddressCase {
  std::string text;
  std::string host;
  unsigned short port;
  // Shown as the status shows it.
  std::string shown;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AddressCase. Without it a failing case would be named by its raw bytes instead of its address.
void PrintTo(const AddressCase& address, std::ostream* out) { *out << address.text; }

class UsableAddressTest : public testing::TestWithParam<AddressCase> {};

TEST_P(UsableAddressTest, GivesHostAndPort) {
  LircAddress address{};
  ASSERT_EQ(LircParseAddress(GetParam().text.c_str(), &address), nullptr);
  EXPECT_EQ(address.host, GetParam().host);
  EXPECT_EQ(address.port, GetParam().port);
  MessageText shown;
  MessageClear(&shown);
  LircAppendAddress(&shown, &address);
  EXPECT_EQ(shown.text, GetParam().shown);
}

// A text without a port gets 8765, and the shown form always spells the port out. Brackets are not
// part of the host but come back when it is shown: "[::1]" gives host "::1" and shows as
// "[::1]:8765". Ports 1 and 65535 and a host of 255 characters are the outermost values accepted.
INSTANTIATE_TEST_SUITE_P(
    Addresses, UsableAddressTest,
    testing::Values(AddressCase{"127.0.0.1", "127.0.0.1", 8765, "127.0.0.1:8765"},
                    AddressCase{"localhost:1", "localhost", 1, "localhost:1"},
                    AddressCase{"lirc.home:65535", "lirc.home", 65535, "lirc.home:65535"},
                    AddressCase{"[::1]", "::1", 8765, "[::1]:8765"},
                    AddressCase{"[::1]:8766", "::1", 8766, "[::1]:8766"},
                    AddressCase{"[fe80::1%2]:9000", "fe80::1%2", 9000, "[fe80::1%2]:9000"},
                    AddressCase{"[::ffff:127.0.0.1]:80", "::ffff:127.0.0.1", 80,
                                "[::ffff:127.0.0.1]:80"},
                    AddressCase{std::string(255, 'h') + ":1", std::string(255, 'h'), 1,
                                std::string(255, 'h') + ":1"}));

struct UnusableCase {
  std::string text;
  std::string problem;
};

void PrintTo(const UnusableCase& address, std::ostream* out) { *out << address.text; }

class UnusableAddressTest : public testing::TestWithParam<UnusableCase> {};

TEST_P(UnusableAddressTest, SaysWhy) {
  LircAddress address{};
  const char* problem = LircParseAddress(GetParam().text.c_str(), &address);
  // Stops the test here on null, since comparing a null pointer with a std::string is undefined.
  ASSERT_NE(problem, nullptr);
  EXPECT_EQ(problem, GetParam().problem);
}

const std::string kNoPort = "the port is not a number from 1 to 65535";
const std::string kBrackets = "an IPv6 address is written in brackets, as in [::1]:8765";

INSTANTIATE_TEST_SUITE_P(
    Addresses, UnusableAddressTest,
    testing::Values(UnusableCase{"127.0.0.1:0", kNoPort}, UnusableCase{"127.0.0.1:65536", kNoPort},
                    UnusableCase{"127.0.0.1:", kNoPort}, UnusableCase{"127.0.0.1:-1", kNoPort},
                    UnusableCase{"[::1]:", kNoPort}, UnusableCase{"[::1]:x", kNoPort},
                    UnusableCase{"::1", kBrackets}, UnusableCase{"fe80::1", kBrackets},
                    UnusableCase{"127.0.0.1:1:8765", kBrackets},
                    UnusableCase{"", "no host is given (write host or host:port)"},
                    UnusableCase{":8765", "no host is given (write host or host:port)"},
                    UnusableCase{"[]:8765", "no host is given (write host or host:port)"},
                    UnusableCase{"[::1", "the [ of an IPv6 address is not closed by ]"},
                    UnusableCase{"[::1]8765", "only :port may follow the ] of an IPv6 address"},
                    UnusableCase{"[:: 1]", "the host name has a blank or a control character"},
                    UnusableCase{"my host", "the host name has a blank or a control character"},
                    UnusableCase{std::string(256, 'h'),
                                 "the host name is longer than 255 characters"},
                    UnusableCase{"[" + std::string(256, 'a') + "]",
                                 "the host name is longer than 255 characters"}));

}  // namespace
