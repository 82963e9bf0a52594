#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "irremote/lirc/lirc_server_status.h"

namespace {

struct ServerCase {
  const char* name;
  LircServerState state;
  const char* host;
  std::string line;
};

void PrintTo(const ServerCase& serverCase, std::ostream* out) { *out << serverCase.name; }

class ServerLineTest : public testing::TestWithParam<ServerCase> {};

TEST_P(ServerLineTest, SaysWhatTheUserNeedsToKnow) {
  const ServerCase& param = GetParam();
  LircAddress address{};
  ASSERT_EQ(LircParseAddress(param.host, &address), nullptr);
  MessageText line;
  MessageClear(&line);
  MessageAppend(&line, "left over from before");
  LircDescribeServer(&param.state, &address, 0, &line);
  EXPECT_EQ(line.text, param.line);
  EXPECT_EQ(line.length, param.line.size());
}

// The settings file's address is marked as such in every line that names the address.
TEST(ServerLineFromSettingsTest, NamesTheFileAfterTheAddress) {
  LircAddress address{};
  ASSERT_EQ(LircParseAddress("192.168.1.20:8766", &address), nullptr);
  const std::string at = "192.168.1.20:8766 from settings.ini";
  const std::vector<std::pair<LircServerState, std::string>> cases = {
      {{1, 1, LIRC_REASON_NONE, 0, 0, 0, 0}, "Server: connected to " + at},
      {{0, 1, LIRC_REASON_CLOSED, 0, 9, 5, 7},
       "Server: waiting for a LIRC server at " + at +
           " since 09:05:07 (the server closed the connection)"},
      {{0, 0, LIRC_REASON_REFUSED, 0, 9, 5, 7},
       "Server: no LIRC server at " + at +
           " yet; still trying (none is needed for the Media Center receiver)"}};
  for (const auto& [state, expected] : cases) {
    MessageText line;
    LircDescribeServer(&state, &address, 1, &line);
    EXPECT_EQ(line.text, expected);
  }
}

LircServerState Waiting(LircServerReason reason, bool everConnected = false,
                        unsigned long errorCode = 0) {
  return {0, everConnected ? 1 : 0, reason, errorCode, 9, 5, 7};
}

const std::string kWaiting = "Server: waiting for a LIRC server at 127.0.0.1:8765 since 09:05:07";
// Until a server answered once: no fault, from the first try on.
const std::string kNoServerYet = "Server: no LIRC server at 127.0.0.1:8765 yet; still trying";
const std::string kNotNeeded = " (none is needed for the Media Center receiver)";

INSTANTIATE_TEST_SUITE_P(
    States, ServerLineTest,
    testing::Values(
        ServerCase{"Connected",
                   {1, 1, LIRC_REASON_NONE, 0, 9, 5, 7},
                   "lirc.home:9",
                   "Server: connected to lirc.home:9"},
        ServerCase{"ConnectedOverIpv6",
                   {1, 1, LIRC_REASON_NONE, 0, 0, 0, 0},
                   "[::1]:8766",
                   "Server: connected to [::1]:8766"},
        ServerCase{"FirstTryUnderWay", Waiting(LIRC_REASON_NONE), "127.0.0.1",
                   kNoServerYet + kNotNeeded},
        ServerCase{"Refused", Waiting(LIRC_REASON_REFUSED), "127.0.0.1", kNoServerYet + kNotNeeded},
        ServerCase{"RefusedOverIpv6", Waiting(LIRC_REASON_REFUSED), "[::1]",
                   "Server: no LIRC server at [::1]:8765 yet; still trying" + kNotNeeded},
        // A reason that points at the address is named.
        ServerCase{"NoAnswer", Waiting(LIRC_REASON_NO_ANSWER), "127.0.0.1",
                   kNoServerYet + " (no answer within 2 s)"},
        ServerCase{"NameUnknown", Waiting(LIRC_REASON_NAME_UNKNOWN), "127.0.0.1",
                   kNoServerYet + " (the name was not found)"},
        ServerCase{"OtherError", Waiting(LIRC_REASON_ERROR, false, 10051), "127.0.0.1",
                   kNoServerYet + " (error 10051)"},
        // Once a server answered, its loss is told with the time and why.
        ServerCase{"RefusedAfterAConnection", Waiting(LIRC_REASON_REFUSED, true), "127.0.0.1",
                   kWaiting + " (the connection was refused)"},
        ServerCase{"Closed", Waiting(LIRC_REASON_CLOSED, true), "127.0.0.1",
                   kWaiting + " (the server closed the connection)"},
        ServerCase{"Reset", Waiting(LIRC_REASON_RESET, true), "127.0.0.1",
                   kWaiting + " (the connection was reset)"},
        ServerCase{"Silent", Waiting(LIRC_REASON_SILENT, true), "127.0.0.1",
                   kWaiting + " (the server stopped answering)"},
        ServerCase{"Slept", Waiting(LIRC_REASON_SLEPT, true), "127.0.0.1",
                   kWaiting + " (the computer was asleep)"},
        ServerCase{"NoSockets", Waiting(LIRC_REASON_NO_SOCKETS, false, 10091), "127.0.0.1",
                   "Server: Windows sockets did not start (error 10091), so no LIRC server is "
                   "tried"}),
    [](const testing::TestParamInfo<ServerCase>& info) { return info.param.name; });

}  // namespace
