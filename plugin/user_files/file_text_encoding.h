#pragma once
// A user's text file in its own encoding: UTF-8, or UTF-16 with its byte-order mark (Notepad's
// "Unicode" and "Unicode big endian", which the IR library reads too), or UTF-16 without one,
// found as the IR library finds it. Edits are made on the text as UTF-8 and written back in the
// file's encoding.

#include <string>
#include <string_view>

enum class FileEncoding {
  kUtf8,
  kUtf16LittleEndian,
  kUtf16BigEndian,
  kUtf16LittleEndianWithoutMark,
  kUtf16BigEndianWithoutMark
};

FileEncoding EncodingOf(std::string_view bytes);

// UTF-16 bytes (mark first) as UTF-8 text, the mark as the UTF-8 mark; an unpaired surrogate
// becomes U+FFFD and an odd last byte is dropped, as the IR library reads them.
std::string Utf8FromUtf16(std::string_view bytes, bool bigEndian);
// UTF-8 text (valid, as made by Utf8FromUtf16 and edits in UTF-8) as UTF-16 bytes.
std::string Utf16FromUtf8(std::string_view text, bool bigEndian);

// Applies edit (a function of std::string&) to the text of bytes as UTF-8, keeping the file's
// encoding.
template <typename Edit>
void EditInFileEncoding(std::string& bytes, Edit edit) {
  FileEncoding encoding = EncodingOf(bytes);
  if (encoding == FileEncoding::kUtf8) {
    edit(bytes);
    return;
  }
  bool bigEndian = encoding == FileEncoding::kUtf16BigEndian ||
                   encoding == FileEncoding::kUtf16BigEndianWithoutMark;
  std::string text = Utf8FromUtf16(bytes, bigEndian);
  edit(text);
  bytes = Utf16FromUtf8(text, bigEndian);
}
