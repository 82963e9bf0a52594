// settings.ini: every key and value form, every kind of bad line with its message and line,
// the byte-order mark, UTF-16, CR LF and LF, comments, the case of names, the size limits, and
// the same without a message callback.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "irremote/settings/settings_parser.h"

namespace {

using namespace std::string_literals;

struct SettingsCase {
  const char* name;
  std::string text;
  // "show position milliseconds address" of the settings read; address "-" for none.
  std::string settings;
  std::vector<std::string> messages;
};

void PrintTo(const SettingsCase& settingsCase, std::ostream* out) { *out << settingsCase.name; }

std::string Described(const Settings& settings) {
  std::string address = "-";
  if (settings.hasAddress) {
    address = settings.address.host + ":"s + std::to_string(settings.address.port);
  }
  return std::to_string(settings.display.show) + " " + std::to_string(settings.display.position) +
         " " + std::to_string(settings.display.milliseconds) + " " + address;
}

void Keep(void* context, const char* message) {
  static_cast<std::vector<std::string>*>(context)->push_back(message);
}

const std::string kDefaults = "1 0 1500 -";

class SettingsParserTest : public testing::TestWithParam<SettingsCase> {};

TEST_P(SettingsParserTest, ReadsTheGoodLinesAndReportsEachBadOne) {
  const SettingsCase& param = GetParam();
  Settings settings;
  std::vector<std::string> messages;
  const unsigned problems =
      ParseSettings("settings.ini", reinterpret_cast<const unsigned char*>(param.text.data()),
                    static_cast<unsigned>(param.text.size()), &settings, Keep, &messages);
  EXPECT_EQ(Described(settings), param.settings);
  EXPECT_EQ(messages, param.messages);
  EXPECT_EQ(problems, messages.size());
}

// head, comment lines, then tail: size bytes in all.
std::string FileOfSize(const std::string& head, const std::string& tail, size_t size) {
  std::string text = head;
  while (text.size() + tail.size() < size) {
    const size_t line = std::min<size_t>(size - text.size() - tail.size(), 100);
    text += line == 1 ? "\n" : "#" + std::string(line - 2, 'x') + "\n";
  }
  return text + tail;
}

// A text as UTF-16 bytes, with its byte-order mark unless withMark is false.
std::string AsUtf16(const std::u16string& text, bool bigEndian, bool withMark = true) {
  std::string bytes;
  for (const char16_t unit : (withMark ? u"\uFEFF" : u"") + text) {
    const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
    bytes += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

std::u16string Widened(const std::string& ascii) { return {ascii.begin(), ascii.end()}; }

const std::u16string kUtf16File =
    u"; réglages ♪\r\n[display]\r\nshow = no\r\nposition = top\r\n[server]\r\naddress = "
    u"lirc.home:9000\r\n";

const std::string kSizeHead = "[display]\nshow = no\n";
const std::string kSizeTail = "position = top\n";

// The last line of a file of size bytes, cut off by the limit of 65536 bytes.
SettingsCase PastTheSizeLimit(const char* name, const std::string& mark, size_t size) {
  const std::string text = FileOfSize(mark + kSizeHead, kSizeTail, size);
  const auto lastLine = std::count(text.begin(), text.end(), '\n');
  return {name,
          text,
          "0 0 1500 -",
          {"settings.ini:" + std::to_string(lastLine) +
           ": the file is longer than 65536 bytes; this line and the rest are skipped"}};
}

// A setup checks the text it would write without a message callback: the same settings, the
// problems counted.
TEST_P(SettingsParserTest, ReadsTheSameWithoutACallback) {
  const SettingsCase& param = GetParam();
  Settings settings;
  const unsigned problems =
      ParseSettings("settings.ini", reinterpret_cast<const unsigned char*>(param.text.data()),
                    static_cast<unsigned>(param.text.size()), &settings, nullptr, nullptr);
  EXPECT_EQ(Described(settings), param.settings);
  EXPECT_EQ(problems, param.messages.size());
}

// A UTF-16 file whose UTF-8 is one byte past the limit: cut where its UTF-8 would be.
SettingsCase Utf16PastTheSizeLimit() {
  SettingsCase utf8 = PastTheSizeLimit("Utf16PastTheSizeLimitOfItsUtf8", "", 65537);
  utf8.text = AsUtf16(Widened(utf8.text), true);
  return utf8;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SettingsParserTest,
    testing::Values(
        SettingsCase{"Empty", "", kDefaults, {}},
        SettingsCase{"EveryKeyLf",
                     "[display]\nshow = no\nposition = top\nseconds = 2.25\n"
                     "[server]\naddress = 192.168.1.20:8766\n",
                     "0 1 2250 192.168.1.20:8766",
                     {}},
        SettingsCase{"CrLfAndByteOrderMark",
                     "\xEF\xBB\xBF[display]\r\nposition = centre\r\n[server]\r\naddress = "
                     "lirc.home\r\n",
                     "1 2 1500 lirc.home:8765",
                     {}},
        SettingsCase{"NamesAndWordsInAnyCase",
                     "[DISPLAY]\nShow = YES\nPOSITION = Bottom\n[Server]\nADDRESS = [::1]:9\n",
                     "1 0 1500 ::1:9",
                     {}},
        SettingsCase{"BlanksCommentsAndEmptyLines",
                     "; a comment\n# another\n\n   \n\t[ display ]\t; the display\n"
                     "  show=no#off\nposition\t =\t center   ; American\nseconds =.5\n",
                     "0 2 500 -",
                     {}},
        SettingsCase{"SecondsForms", "[display]\nseconds = 30\n", "1 0 30000 -", {}},
        SettingsCase{
            "DigitsPastTheThirdDecimalIgnored", "[display]\nseconds = 0.5009\n", "1 0 500 -", {}},
        SettingsCase{"LaterLineWins", "[display]\nshow = no\nshow = yes\n", kDefaults, {}},
        SettingsCase{"UnknownSectionAndItsLines",
                     "[sound]\nvolume = 3\nshow = no\n[display]\nshow = no\n",
                     "0 0 1500 -",
                     {"settings.ini:1: unknown section 'sound'; its lines are skipped"}},
        SettingsCase{"UnknownKeys",
                     "[display]\ncolour = red\n[server]\nport = 8765\n",
                     kDefaults,
                     {"settings.ini:2: unknown key 'colour' in [display] (show, position or "
                      "seconds)",
                      "settings.ini:4: unknown key 'port' in [server] (address)"}},
        SettingsCase{"KeyOutsideASection",
                     "show = no\n[display]\nposition = top\n",
                     "1 1 1500 -",
                     {"settings.ini:1: the key 'show' is outside a section (write [display] or "
                      "[server] above it)"}},
        SettingsCase{"ValuesNotUnderstood",
                     "[display]\nshow = maybe\nposition = left\nseconds = 1,5\nseconds = 1.5s\n"
                     "seconds = .\nshow =\n",
                     kDefaults,
                     {"settings.ini:2: show is yes or no, not 'maybe'",
                      "settings.ini:3: position is bottom, top or centre, not 'left'",
                      "settings.ini:4: seconds is a number such as 1.5, not '1,5'",
                      "settings.ini:5: seconds is a number such as 1.5, not '1.5s'",
                      "settings.ini:6: seconds is a number such as 1.5, not '.'",
                      "settings.ini:7: show is yes or no, not ''"}},
        SettingsCase{"SecondsOutOfRange",
                     "[display]\nseconds = 0.499\nseconds = 30.001\nseconds = "
                     "99999999999999999999\n",
                     kDefaults,
                     {"settings.ini:2: seconds is from 0.5 to 30, not '0.499'",
                      "settings.ini:3: seconds is from 0.5 to 30, not '30.001'",
                      "settings.ini:4: seconds is from 0.5 to 30, not '99999999999999999999'"}},
        SettingsCase{"BadAddressesKeepTheGoodOne",
                     "[server]\naddress = 127.0.0.1:9000\naddress = fd00::20\naddress = "
                     "host:0\naddress =\naddress = " +
                         std::string(262, 'h') + "\n",
                     "1 0 1500 127.0.0.1:9000",
                     {"settings.ini:3: address 'fd00::20' cannot be used: an IPv6 address is "
                      "written in brackets, as in [::1]:8765",
                      "settings.ini:4: address 'host:0' cannot be used: the port is not a number "
                      "from 1 to 65535",
                      "settings.ini:5: address '' cannot be used: no host is given (write host "
                      "or host:port)",
                      "settings.ini:6: address '" + std::string(32, 'h') +
                          "...' cannot be used: it is longer than 261 characters"}},
        SettingsCase{"LinesThatAreNoneOfThese",
                     "[display\nshow yes\n= no\n[display]\nshow = no\n",
                     "0 0 1500 -",
                     {"settings.ini:1: '[display' is not a [section], a key = value or a comment",
                      "settings.ini:2: 'show yes' is not a [section], a key = value or a comment",
                      "settings.ini:3: '= no' is not a [section], a key = value or a comment"}},
        SettingsCase{"ControlCharacter",
                     "[display]\nshow = n\x01o\n[server]\naddress = 10.0.0.1"s + '\0' +
                         "x\nposition = top\n",
                     kDefaults,
                     {"settings.ini:2: the line holds a control character; it is skipped",
                      "settings.ini:4: the line holds a control character; it is skipped",
                      "settings.ini:5: unknown key 'position' in [server] (address)"}},
        SettingsCase{"OverlongLine",
                     "[display]\nshow = no ;" + std::string(390, 'x') + "\nposition = top ;" +
                         std::string(384, 'x') + "\n",
                     "1 1 1500 -",
                     {"settings.ini:2: the line is longer than 400 characters; it is skipped"}},
        SettingsCase{
            "Utf16LittleEndian", AsUtf16(kUtf16File, false), "0 1 1500 lirc.home:9000", {}},
        SettingsCase{"Utf16BigEndian", AsUtf16(kUtf16File, true), "0 1 1500 lirc.home:9000", {}},
        SettingsCase{"Utf16BadLinesByTheirNumbers",
                     AsUtf16(u"[display]\nshow = ja\nseconds = 1e1\n[sound]\n", false),
                     kDefaults,
                     {"settings.ini:2: show is yes or no, not 'ja'",
                      "settings.ini:3: seconds is a number such as 1.5, not '1e1'",
                      "settings.ini:4: unknown section 'sound'; its lines are skipped"}},
        SettingsCase{"Utf16WithoutMark",
                     AsUtf16(u"[display]\nshow = no\n", false, false),
                     kDefaults,
                     {"settings.ini:0: the file is UTF-16 without a byte-order mark: save it as "
                      "UTF-8"}},
        SettingsCase{"Utf16AtTheSizeLimitOfItsUtf8",
                     AsUtf16(Widened(FileOfSize(kSizeHead, kSizeTail, 65536)), false),
                     "0 1 1500 -",
                     {}},
        SettingsCase{
            "FileAtTheSizeLimit", FileOfSize(kSizeHead, kSizeTail, 65536), "0 1 1500 -", {}},
        PastTheSizeLimit("FilePastTheSizeLimit", "", 65537),
        PastTheSizeLimit("ByteOrderMarkCountsInTheSizeLimit", "\xEF\xBB\xBF", 65537),
        Utf16PastTheSizeLimit()),
    [](const testing::TestParamInfo<SettingsCase>& info) { return info.param.name; });

}  // namespace
