// The encodings of a button map file: UTF-8 with or without its byte-order mark, UTF-16 with
// its mark in either byte order, and UTF-16 without a mark refused in one message.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "irremote/map/button_map_file.h"
#include "irremote/map/map_text_encoding.h"

namespace {

using namespace std::string_literals;

const char kMapFile[] = "map.lircrc";

// A UTF-8 text as UTF-16 bytes with the given mark (none when empty), code point by code point.
std::string AsUtf16(const std::u32string& text, bool bigEndian, bool withMark = true) {
  std::string bytes;
  // Appends one 16-bit unit in the chosen byte order. It keeps no bits above the sixteenth, so a
  // larger code point must be split before it gets here.
  const auto put = [&bytes, bigEndian](char32_t unit) {
    const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
    bytes += bigEndian ? std::string{high, low} : std::string{low, high};
  };
  if (withMark) put(0xFEFF);
  for (char32_t c : text) {
    if (c < 0x10000) {
      put(c);
    } else {
      // A surrogate pair: U+1F3B5 less 0x10000 is 0xF3B5, whose upper bits 0x3C give 0xD83C and
      // whose lower ten bits 0x3B5 give 0xDFB5.
      put(0xD800 + ((c - 0x10000) >> 10));
      put(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
  }
  return bytes;
}

// The comment line holds characters of two, three and four UTF-8 bytes. The second entry names an
// unknown function on purpose, so that a message with a line number is compared too.
const std::u32string kTwoEntries =
    U"# Ł 日本語 🎵\r\nbegin\r\n prog = gen_zedo\r\n button = KEY_A\r\n config = stop\r\nend\r\n"
    U"begin\r\n prog = gen_zedo\r\n button = KEY_B\r\n config = jump\r\nend\r\n";
// The same text as kTwoEntries; the two must be changed together, or the encodings no longer
// describe one map.
const std::string kTwoEntriesUtf8 =
    "# Ł 日本語 🎵\r\nbegin\r\n prog = gen_zedo\r\n button = KEY_A\r\n config = stop\r\nend\r\n"
    "begin\r\n prog = gen_zedo\r\n button = KEY_B\r\n config = jump\r\nend\r\n";

// One file as raw bytes with the table and the messages it must give.
struct EncodingCase {
  const char* name;
  std::string bytes;
  // "button keyCode" of each entry read, and the messages.
  std::vector<std::string> entries;
  std::vector<std::string> messages;
};

const std::vector<std::string> kTwoEntriesRead = {"KEY_A 2038"};
const std::vector<std::string> kTwoEntriesMessages = {
    "map.lircrc:10: unknown function 'jump'; the entry is skipped"};

std::vector<EncodingCase> EncodingCases() {
  // Past the size limit in UTF-16: 40000 comment lines of one character are 80000 bytes of
  // UTF-8 but 160000 bytes of UTF-16, of which only the first part is read.
  std::u32string large = U"begin\nprog = gen_zedo\nbutton = KEY_A\nconfig = stop\nend\n";
  for (int line = 0; line < 40000; ++line) large += U"#\n";
  return {
      {"Utf8", kTwoEntriesUtf8, kTwoEntriesRead, kTwoEntriesMessages},
      {"Utf8WithMark", "\xEF\xBB\xBF" + kTwoEntriesUtf8, kTwoEntriesRead, kTwoEntriesMessages},
      {"Utf16LittleEndian", AsUtf16(kTwoEntries, false), kTwoEntriesRead, kTwoEntriesMessages},
      {"Utf16BigEndian", AsUtf16(kTwoEntries, true), kTwoEntriesRead, kTwoEntriesMessages},
      {"Utf16WithoutMark",
       AsUtf16(kTwoEntries, false, false),
       {},
       {"map.lircrc:0: the file is UTF-16 without a byte-order mark: save it as UTF-8; the "
        "built-in table stays in force"}},
      {"Utf16PastTheSizeLimit",
       AsUtf16(large, false).substr(0, BUTTON_MAP_READ_SIZE),
       {"KEY_A 2038"},
       {"map.lircrc:32746: file larger than 65536 bytes; the rest of the file is ignored"}},
      {"Utf16JustAMark",
       AsUtf16(U"", true),
       {},
       {"map.lircrc:0: no usable gen_zedo entry; the built-in table stays in force"}},
  };
}

class ButtonMapEncodingTest : public testing::TestWithParam<EncodingCase> {};

// Copies each message into the vector behind context, in the order given.
void KeepMessage(void* context, ButtonMapMessageKind, const char* message) {
  static_cast<std::vector<std::string>*>(context)->push_back(message);
}

TEST_P(ButtonMapEncodingTest, ReadsTheSameMap) {
  const EncodingCase& encodingCase = GetParam();
  // Stops a case whose bytes exceed the read size before they reach the parser.
  ASSERT_LE(encodingCase.bytes.size(), size_t{BUTTON_MAP_READ_SIZE});
  auto map = std::make_unique<ButtonMap>();
  std::vector<std::string> messages;
  ParseButtonMapBytes(kMapFile, reinterpret_cast<const unsigned char*>(encodingCase.bytes.data()),
                      static_cast<unsigned>(encodingCase.bytes.size()), map.get(), KeepMessage,
                      &messages);
  std::vector<std::string> entries;
  for (unsigned i = 0; i < map->count; ++i) {
    entries.push_back(std::string(map->bindings[i].button) + " " +
                      std::to_string(map->bindings[i].keyCode));
  }
  EXPECT_EQ(entries, encodingCase.entries);
  EXPECT_EQ(messages, encodingCase.messages);
}

TEST_P(ButtonMapEncodingTest, ReadsTheSameMapWithoutACallback) {
  const EncodingCase& encodingCase = GetParam();
  auto map = std::make_unique<ButtonMap>();
  const unsigned problems = ParseButtonMapBytes(
      kMapFile, reinterpret_cast<const unsigned char*>(encodingCase.bytes.data()),
      static_cast<unsigned>(encodingCase.bytes.size()), map.get(), nullptr, nullptr);
  // Without a callback the return value is the one trace of the messages. No message in these
  // cases is a note, so all of them count as problems.
  EXPECT_EQ(map->count, encodingCase.entries.size());
  EXPECT_EQ(problems, encodingCase.messages.size());
}

INSTANTIATE_TEST_SUITE_P(Encodings, ButtonMapEncodingTest, testing::ValuesIn(EncodingCases()),
                         [](const testing::TestParamInfo<EncodingCase>& info) {
                           return std::string(info.param.name);
                         });

// A conversion into a buffer of capacity bytes; utf8 is the exact output expected, which may be
// shorter than the whole text.
struct Utf16Case {
  const char* name;
  std::string bytes;
  unsigned capacity;
  std::string utf8;
};

// UTF-16 code units, little-endian, after the mark.
std::string Units(const std::vector<unsigned>& units) {
  std::string bytes = "\xFF\xFE";
  for (unsigned unit : units) bytes += std::string{char(unit & 0xFF), char(unit >> 8)};
  return bytes;
}

class Utf16ToUtf8Test : public testing::TestWithParam<Utf16Case> {};

TEST_P(Utf16ToUtf8Test, GivesTheUtf8OfWholeCharacters) {
  const Utf16Case& utf16 = GetParam();
  // The eight bytes past the capacity are a guard: they must still be 0x55 after the call.
  std::string out(utf16.capacity + 8, '\x55');
  const unsigned length =
      Utf16MapTextToUtf8(reinterpret_cast<const unsigned char*>(utf16.bytes.data()),
                         static_cast<unsigned>(utf16.bytes.size()), 0, out.data(), utf16.capacity);
  EXPECT_EQ(out.substr(0, length), utf16.utf8);
  EXPECT_EQ(out.substr(utf16.capacity), std::string(8, '\x55')) << "written past the capacity";
}

// An unpaired surrogate becomes U+FFFD, the bytes EF BF BD. In the capacity cases "A" takes one
// byte and U+65E5 three: room for 3 ends after "A", and the "B" behind is not moved up although it
// would fit, while room for 4 is filled exactly.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf16ToUtf8Test,
    testing::Values(
        Utf16Case{"EveryLength", Units({0x41, 0x141, 0x65E5, 0xD83C, 0xDFB5}), 32,
                  "A\xC5\x81\xE6\x97\xA5\xF0\x9F\x8E\xB5"},
        Utf16Case{"UnpairedSurrogates", Units({0xDC00, 0x41, 0xD800, 0x42, 0xD800}), 32,
                  "\xEF\xBF\xBD"
                  "A\xEF\xBF\xBD"
                  "B\xEF\xBF\xBD"},
        Utf16Case{"OddLastByteIsDropped", Units({0x41}) + "B", 32, "A"},
        Utf16Case{"StopsBeforeACharacterThatDoesNotFit", Units({0x41, 0x65E5, 0x42}), 3, "A"},
        Utf16Case{"FillsTheCapacityExactly", Units({0x41, 0x65E5, 0x42}), 4, "A\xE6\x97\xA5"}),
    [](const testing::TestParamInfo<Utf16Case>& info) { return std::string(info.param.name); });

}  // namespace
