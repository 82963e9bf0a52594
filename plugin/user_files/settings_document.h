#pragma once
// settings.ini's bytes, edited one key at a time: the key's line is rewritten in place (its
// comment kept), or added at the end of its section (the section added at the end of the file
// when missing); every other byte stays as it was.

#include <string>

class SettingsDocument {
 public:
  // bytes: the file as read; empty for a file that does not exist yet.
  explicit SettingsDocument(std::string bytes);

  // Sets key = value in section (names as written in lower case: "display", "show"); value is
  // one line without ';' or '#', which would start a comment. False, the bytes kept, when the
  // edit would change the encoding that the library finds (a file of one zero byte, read as
  // UTF-8, would be taken for UTF-16 with any byte added).
  [[nodiscard]] bool Set(const std::string& section, const std::string& key,
                         const std::string& value);

  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};
