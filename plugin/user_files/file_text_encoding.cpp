// A user's text file in its own encoding: UTF-8, or UTF-16 with its byte-order mark.
#include "plugin/user_files/file_text_encoding.h"

#include "irremote/map/map_text_encoding.h"

namespace {

void AppendUnit(std::string& bytes, unsigned unit, bool bigEndian) {
  char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
  bytes += bigEndian ? high : low;
  bytes += bigEndian ? low : high;
}

// The code point of the UTF-8 sequence at offset, which it passes.
char32_t NextCodePoint(std::string_view text, size_t& offset) {
  unsigned char lead = static_cast<unsigned char>(text[offset++]);
  int continuation = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  char32_t c = continuation == 0 ? lead : lead & (0x3F >> continuation);
  for (int i = 0; i < continuation && offset < text.size(); ++i) {
    c = c << 6 | (static_cast<unsigned char>(text[offset++]) & 0x3F);
  }
  return c;
}

}  // namespace

FileEncoding EncodingOf(std::string_view bytes) {
  switch (FindMapTextEncoding(reinterpret_cast<const unsigned char*>(bytes.data()),
                              static_cast<unsigned>(bytes.size()))) {
    case MAP_TEXT_UTF16_LITTLE_ENDIAN:
      return FileEncoding::kUtf16LittleEndian;
    case MAP_TEXT_UTF16_BIG_ENDIAN:
      return FileEncoding::kUtf16BigEndian;
    case MAP_TEXT_UTF16_WITHOUT_MARK:
      // Its first character is ASCII: the zero byte comes first in big-endian order.
      return bytes[0] == '\0' ? FileEncoding::kUtf16BigEndianWithoutMark
                              : FileEncoding::kUtf16LittleEndianWithoutMark;
    default:
      return FileEncoding::kUtf8;
  }
}

std::string Utf8FromUtf16(std::string_view bytes, bool bigEndian) {
  // The library's converter starts after a byte-order mark: one put before the bytes keeps
  // their own first unit (their mark, which becomes the UTF-8 mark, or a first character).
  std::string marked = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  marked += bytes;
  // Each unit gives at most three bytes of UTF-8.
  std::string text(marked.size() / 2 * 3, '\0');
  text.resize(Utf16MapTextToUtf8(reinterpret_cast<const unsigned char*>(marked.data()),
                                 static_cast<unsigned>(marked.size()), bigEndian, text.data(),
                                 static_cast<unsigned>(text.size())));
  return text;
}

std::string Utf16FromUtf8(std::string_view text, bool bigEndian) {
  std::string bytes;
  for (size_t offset = 0; offset < text.size();) {
    char32_t c = NextCodePoint(text, offset);
    if (c >= 0x10000) {
      AppendUnit(bytes, 0xD800 + ((c - 0x10000) >> 10), bigEndian);
      AppendUnit(bytes, 0xDC00 + ((c - 0x10000) & 0x3FF), bigEndian);
    } else {
      AppendUnit(bytes, c, bigEndian);
    }
  }
  return bytes;
}
