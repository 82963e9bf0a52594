// settings.ini's bytes, edited one key at a time, read as the IR library reads them: a comment
// from the first ';' or '#', a line too long or holding a control character skipped, section
// and key names in any ASCII case, the later of two lines for one key winning.
#include "plugin/user_files/settings_document.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "irremote/settings/settings_parser.h"
#include "plugin/user_files/file_text_encoding.h"
#include "plugin/user_files/text_lines.h"

namespace {

struct KeyValue {
  size_t valueBegin = 0;
  size_t valueEnd = 0;
};

struct SectionPlace {
  // The last line of the key in the section (the one that wins), if any.
  std::optional<KeyValue> key;
  // The last line of the section that holds more than a comment: a new key goes after it.
  std::optional<size_t> lastContentLine;
};

std::string_view WithoutIniComment(std::string_view content) {
  return content.substr(0, std::min(content.find_first_of(";#"), content.size()));
}

// Whether the library skips the line (its content without the line end) before reading it.
bool IsSkippedLine(std::string_view content, std::string_view code) {
  if (content.size() > SETTINGS_MAX_LINE_LENGTH) return true;
  return std::any_of(code.begin(), code.end(), [](char c) {
    return (static_cast<unsigned char>(c) < ' ' && c != '\t') || c == 0x7F;
  });
}

std::optional<std::string_view> SectionName(std::string_view code) {
  if (code.size() < 2 || code.front() != '[' || code.back() != ']') return std::nullopt;
  return Trimmed(code.substr(1, code.size() - 2));
}

class SettingsScan {
 public:
  SettingsScan(std::string_view text, std::string_view section, std::string_view key)
      : text_(text), section_(section), key_(key), lines_(CutLines(text)) {}

  SectionPlace Find() {
    for (size_t index = 0; index < lines_.size(); ++index) ReadLine(index);
    return place_;
  }

  const std::vector<TextLine>& lines() const { return lines_; }

 private:
  void ReadLine(size_t index) {
    const TextLine& line = lines_[index];
    std::string_view code = Trimmed(WithoutIniComment(Content(line)));
    if (code.empty() || IsSkippedLine(Content(line), code)) return;
    if (std::optional<std::string_view> name = SectionName(code)) {
      inSection_ = SameAsciiName(*name, section_);
      if (inSection_) place_.lastContentLine = index;
      return;
    }
    if (!inSection_) return;
    place_.lastContentLine = index;
    size_t equals = code.find('=');
    if (equals == std::string_view::npos || !SameAsciiName(Trimmed(code.substr(0, equals)), key_))
      return;
    std::string_view value = Trimmed(code.substr(equals + 1));
    size_t afterEquals = Offset(code.data()) + equals + 1;
    KeyValue found;
    found.valueBegin = value.empty() ? afterEquals : Offset(value.data());
    found.valueEnd = found.valueBegin + value.size();
    place_.key = found;
  }

  std::string_view Content(const TextLine& line) const {
    return text_.substr(line.begin, line.contentEnd - line.begin);
  }

  size_t Offset(const char* at) const { return static_cast<size_t>(at - text_.data()); }

  std::string_view text_;
  std::string_view section_;
  std::string_view key_;
  std::vector<TextLine> lines_;
  bool inSection_ = false;
  SectionPlace place_;
};

void ReplaceIniValue(std::string& text, const KeyValue& key, const std::string& value) {
  bool bareEquals = key.valueBegin == key.valueEnd && text[key.valueBegin - 1] == '=';
  text.replace(key.valueBegin, key.valueEnd - key.valueBegin, (bareEquals ? " " : "") + value);
}

// Adds the key's line after the section's last line that holds more than a comment.
void InsertKey(std::string& text, const TextLine& after, const std::string& keyLine) {
  std::string end = LineEndOf(text);
  if (after.end == after.contentEnd) {
    text += end + keyLine + end;
  } else {
    text.insert(after.end, keyLine + end);
  }
}

void AppendSection(std::string& text, const std::string& section, const std::string& keyLine) {
  std::string end = LineEndOf(text);
  EndLastLine(text, end);
  if (!IsEmptyText(text) && !EndsWithBlankLine(text)) text += end;
  text += "[" + section + "]" + end + keyLine + end;
}

void SetKeyIn(std::string& text, const std::string& section, const std::string& key,
              const std::string& value) {
  SettingsScan scan(text, section, key);
  SectionPlace place = scan.Find();
  std::string keyLine = key + " = " + value;
  if (place.key) {
    ReplaceIniValue(text, *place.key, value);
  } else if (place.lastContentLine) {
    InsertKey(text, scan.lines()[*place.lastContentLine], keyLine);
  } else {
    AppendSection(text, section, keyLine);
  }
}

}  // namespace

SettingsDocument::SettingsDocument(std::string bytes) : bytes_(std::move(bytes)) {}

bool SettingsDocument::Set(const std::string& section, const std::string& key,
                           const std::string& value) {
  std::string edited = bytes_;
  EditInFileEncoding(edited, [&](std::string& text) { SetKeyIn(text, section, key, value); });
  if (EncodingOf(edited) != EncodingOf(bytes_)) return false;
  bytes_ = std::move(edited);
  return true;
}
