// Notepad's "Unicode" files (UTF-16 with its byte-order mark, either byte order): edited as
// their UTF-8 text and written back in UTF-16, every other character kept.
#include <gtest/gtest.h>

#include <string>

#include "irremote/map/map_text_encoding.h"
#include "plugin/user_files/file_text_encoding.h"
#include "plugin/user_files/lircrc_document.h"
#include "plugin/user_files/settings_document.h"
#include "tests/documents/edit_invariant.h"
#include "tests/documents/lircrc_reading.h"

namespace utf16_file_tests {

// The UTF-8 text as UTF-16 bytes, a code point at a time (test-side encoder: ASCII and the
// BMP letters below, and one pair for U+1F3B5).
std::string Utf16(const std::u16string& text, bool bigEndian) {
  // The u16string already holds U+1F3B5 as two surrogate units, so writing unit by unit gives the
  // pair in the right order. The mark U+FEFF comes out as FE FF in big endian and FF FE in little
  // endian.
  std::string bytes;
  for (char16_t unit : text) {
    char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

// What the IR library makes of a UTF-16 map file.
std::string LibraryText(const std::string& bytes, bool bigEndian) {
  // Room for the worst case: a two-byte unit becomes at most three bytes of UTF-8, and a four-byte
  // surrogate pair becomes four, so twice the input is enough.
  std::string text(bytes.size() * 2 + 4, '\0');
  unsigned length = Utf16MapTextToUtf8(reinterpret_cast<const unsigned char*>(bytes.data()),
                                       static_cast<unsigned>(bytes.size()), bigEndian ? 1 : 0,
                                       text.data(), static_cast<unsigned>(text.size()));
  // Cuts the unused zeros, which would otherwise count as text in the comparisons.
  text.resize(length);
  return text;
}

// Mixes characters of one to four UTF-8 bytes, so offsets in the UTF-8 text differ from those in
// the file. "stop" must occur only once, since the test below finds the config value by it.
const std::u16string kMap =
    u"\uFEFF# Pilot: Zażółć ゼド \U0001F3B5\r\n"
    u"begin\r\n    prog = gen_zedo\r\n    remote = télé\r\n    button = ボタン\r\n"
    u"    config = stop\r\nend\r\n";

TEST(Utf16Files, AMapIsEditedInItsOwnEncodingAndReadByTheLibrary) {
  for (bool bigEndian : {false, true}) {
    SCOPED_TRACE(bigEndian ? "big endian" : "little endian");
    std::string original = Utf16(kMap, bigEndian);
    ASSERT_EQ(EncodingOf(original),
              bigEndian ? FileEncoding::kUtf16BigEndian : FileEncoding::kUtf16LittleEndian);
    LircrcDocument document(original);
    document.SetBinding({"télé", "ボタン", "play", 1, 0});
    document.SetBinding({"mce", "Blue", "mute", 0, 0});
    std::u16string expected = kMap;
    // The entry had no repeat or delay line: repeat 1 adds one, while delay 0 adds none. The new
    // entry below spells out both zeros.
    expected.replace(expected.find(u"stop"), 4, u"play\r\n    repeat = 1");
    expected +=
        u"\r\nbegin\r\n    prog   = gen_zedo\r\n    remote = mce\r\n    button = Blue\r\n"
        u"    config = mute\r\n    repeat = 0\r\n    delay  = 0\r\nend\r\n";
    EXPECT_EQ(document.bytes(), Utf16(expected, bigEndian));
    EXPECT_EQ(Parse(LibraryText(document.bytes(), bigEndian)).rows,
              RowsOf({{"télé", "ボタン", "play", 1, 0}, {"mce", "Blue", "mute", 0, 0}}));

    // Removes from the document as edited above, so the entry added there must survive.
    EXPECT_TRUE(document.RemoveBinding("télé", "ボタン"));
    EXPECT_EQ(Parse(LibraryText(document.bytes(), bigEndian)).rows,
              RowsOf({{"mce", "Blue", "mute", 0, 0}}));
  }
}

TEST(Utf16Files, SettingsAreEditedInTheirOwnEncoding) {
  std::string original = Utf16(u"\uFEFF[display]\r\nshow = yes ; Zażółć\r\n", false);
  SettingsDocument document(original);
  EXPECT_TRUE(document.Set("display", "show", "no"));
  // Only the value changes; the non-ASCII comment behind it must stay on its line.
  EXPECT_EQ(document.bytes(), Utf16(u"\uFEFF[display]\r\nshow = no ; Zażółć\r\n", false));
}

TEST(Utf16Files, TextGoesToUtf8AndBackUnchanged) {
  for (bool bigEndian : {false, true}) {
    std::string bytes = Utf16(kMap, bigEndian);
    std::string text = Utf8FromUtf16(bytes, bigEndian);
    // The library's text leaves out the byte-order mark, while Utf8FromUtf16 keeps it as EF BB BF,
    // from which the way back restores it.
    EXPECT_EQ(text, LibraryText(bytes, bigEndian).insert(0, "\xEF\xBB\xBF"));
    EXPECT_EQ(Utf16FromUtf8(text, bigEndian), bytes);
  }
}

}  // namespace utf16_file_tests
