#pragma once
// settings.ini as the IR library reads it, and the bytes the setup would save checked by that
// same reading: the values shown on the Server page, the library's problems with the file, and
// new values set only where the library will read them back as typed. Pure C++.

#include <string>
#include <vector>

// The settings in words as the Server page shows them (UTF-8).
struct SettingsValues {
  std::string address;  // empty: the default
  bool show = true;
  int position = 0;     // an IrDisplayPosition
  std::string seconds;  // as written: "1.5"

  bool operator==(const SettingsValues&) const = default;
};

struct SettingsReading {
  // As the library reads them: a bad line's key keeps the library's default.
  SettingsValues values;
  // The library's problems, each "settings.ini:LINE: message".
  std::vector<std::string> problems;
};

SettingsReading ReadSettingsAsLibrary(const std::string& bytes);

// Milliseconds as seconds are written: "2", "1.5", "0.75".
std::string SecondsText(unsigned long milliseconds);

// The file's bytes with the values of shown that differ from read set (every other byte kept),
// in the encoding the library reads. problem is empty when the library reads the result back
// with shown's values and no problem the file did not have; else it says why not.
std::string SettingsBytesToSave(const std::string& bytes, const SettingsValues& read,
                                const SettingsValues& shown, std::string& problem);
