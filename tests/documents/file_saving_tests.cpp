// Saving a user's file through the Win32 file functions: the new bytes in place, the previous
// ones in NAME.bak, no temporary file left, and on every failure a message and no change.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/utf8_text.h"
#include "plugin/user_files/file_saving.h"
#include "plugin/user_files/save_messages.h"
#include "tests/plugin/test_directory.h"

namespace file_saving_tests {

const std::string kOld = "begin\r\n    prog = gen_zedo\r\n    button = B\r\nend\r\n";
const std::string kNew = std::string("\xEF\xBB\xBF# new\n\0zero\r\nend\n", 20);

std::wstring Wide(const std::string& path) { return WideFromUtf8(path); }

std::string Bytes(const std::string& path) {
  std::vector<uint8_t> bytes = ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

void Write(const std::string& path, const std::string& bytes) {
  ASSERT_TRUE(WriteFileBytes(path, std::vector<uint8_t>(bytes.begin(), bytes.end()))) << path;
}

// The names in a folder, sorted.
std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((Wide(folder) + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(Utf8FromWide(name));
  } while (FindNextFileW(search, &found));
  FindClose(search);
  std::sort(names.begin(), names.end());
  return names;
}

using Names_ = std::vector<std::string>;

SaveResult Save(const std::string& path, const std::string& bytes, bool existed,
                const std::string& read, bool overwrite = false) {
  return SaveFileKeepingBackup(Wide(path), bytes, existed, read, overwrite);
}

bool Mentions(const std::wstring& message, const std::string& part) {
  return message.find(Wide(part)) != std::wstring::npos;
}

TEST(FileSaving, SavesTheBytesAndKeepsThePreviousFileAsBackup) {
  TestDirectory directory;
  std::string path = directory.file("lircrc");
  Write(path, kOld);
  SaveResult first = Save(path, kNew, true, kOld);
  EXPECT_EQ(first.outcome, SaveOutcome::kSaved) << Utf8FromWide(first.message);
  EXPECT_EQ(Bytes(path), kNew);
  EXPECT_EQ(Bytes(path + ".bak"), kOld);
  EXPECT_EQ(Names(directory.path()), (Names_{"lircrc", "lircrc.bak"}));

  SaveResult second = Save(path, "third", true, kNew);
  EXPECT_EQ(second.outcome, SaveOutcome::kSaved) << Utf8FromWide(second.message);
  EXPECT_EQ(Bytes(path), "third");
  EXPECT_EQ(Bytes(path + ".bak"), kNew);
  EXPECT_EQ(Names(directory.path()), (Names_{"lircrc", "lircrc.bak"}));
}

TEST(FileSaving, AFirstSaveMakesTheFileAndItsMissingFoldersWithoutBackup) {
  TestDirectory directory;
  for (std::string folder : {directory.file("Zedo"), directory.file("Zażółć ゼド\\設定")}) {
    SCOPED_TRACE(folder);
    std::string path = folder + "\\lircrc";
    SaveResult result = Save(path, kNew, false, "");
    EXPECT_EQ(result.outcome, SaveOutcome::kSaved) << Utf8FromWide(result.message);
    EXPECT_EQ(Bytes(path), kNew);
    EXPECT_EQ(Names(folder), Names_{"lircrc"});
  }
}

TEST(FileSaving, AFolderInPolishAndJapaneseLettersKeepsItsBackup) {
  TestDirectory directory;
  std::string folder = directory.file("Zażółć gęślą ゼド");
  ASSERT_TRUE(CreateFolder(folder));
  std::string path = folder + "\\settings.ini";
  Write(path, kOld);
  SaveResult result = Save(path, kNew, true, kOld);
  EXPECT_EQ(result.outcome, SaveOutcome::kSaved) << Utf8FromWide(result.message);
  EXPECT_EQ(Bytes(path), kNew);
  EXPECT_EQ(Bytes(path + ".bak"), kOld);
  EXPECT_EQ(Names(folder), (Names_{"settings.ini", "settings.ini.bak"}));
}

struct ChangeCase {
  const char* name;
  bool existsOnDisk;
  bool existedWhenRead;
  std::string read;
};

// The file on disk is not the one read: nothing is written unless overwriting is asked.
TEST(FileSaving, AFileChangedOnDiskIsOverwrittenOnlyWhenAsked) {
  const ChangeCase cases[] = {{"other bytes", true, true, kOld + "# mine\r\n"},
                              {"made since", true, false, ""},
                              {"deleted since", false, true, kOld}};
  for (const ChangeCase& test : cases) {
    SCOPED_TRACE(test.name);
    TestDirectory directory;
    std::string path = directory.file("lircrc");
    if (test.existsOnDisk) Write(path, kOld);
    std::vector<std::string> before = Names(directory.path());
    SaveResult refused = Save(path, kNew, test.existedWhenRead, test.read);
    EXPECT_EQ(refused.outcome, SaveOutcome::kChangedOnDisk);
    EXPECT_EQ(Names(directory.path()), before);
    if (test.existsOnDisk) {
      EXPECT_EQ(Bytes(path), kOld);
    }

    SaveResult overwritten = Save(path, kNew, test.existedWhenRead, test.read, true);
    EXPECT_EQ(overwritten.outcome, SaveOutcome::kSaved) << Utf8FromWide(overwritten.message);
    EXPECT_EQ(Bytes(path), kNew);
    if (test.existsOnDisk) {
      EXPECT_EQ(Bytes(path + ".bak"), kOld);
    }
  }
}

TEST(FileSaving, AReadOnlyFileIsLeftAsItWasWithAMessage) {
  TestDirectory directory;
  std::string path = directory.file("lircrc");
  Write(path, kOld);
  ASSERT_TRUE(SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_READONLY));
  for (bool overwrite : {false, true}) {
    SaveResult result = Save(path, kNew, true, kOld, overwrite);
    EXPECT_EQ(result.outcome, SaveOutcome::kFailed);
    EXPECT_TRUE(Mentions(result.message, path)) << Utf8FromWide(result.message);
    EXPECT_TRUE(Mentions(result.message, "read-only")) << Utf8FromWide(result.message);
    EXPECT_EQ(Bytes(path), kOld);
    EXPECT_EQ(Names(directory.path()), Names_{"lircrc"});
  }
}

// Another program's handle that does not let the file be deleted (renamed over) stops the save
// before anything is written, whether it lets others read and write or not.
TEST(FileSaving, AFileThatAnotherProgramHoldsIsLeftAsItWasWithAMessage) {
  for (DWORD sharing : {0ul, static_cast<DWORD>(FILE_SHARE_READ),
                        static_cast<DWORD>(FILE_SHARE_READ | FILE_SHARE_WRITE)}) {
    SCOPED_TRACE("sharing " + std::to_string(sharing));
    TestDirectory directory;
    std::string path = directory.file("lircrc");
    Write(path, kOld);
    HANDLE held = CreateFileW(Wide(path).c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    for (bool overwrite : {false, true}) {
      SaveResult result = Save(path, kNew, true, kOld, overwrite);
      EXPECT_EQ(result.outcome, SaveOutcome::kFailed);
      EXPECT_TRUE(Mentions(result.message, path)) << Utf8FromWide(result.message);
      EXPECT_TRUE(Mentions(result.message, "another program")) << Utf8FromWide(result.message);
      EXPECT_EQ(Names(directory.path()), Names_{"lircrc"});
    }
    CloseHandle(held);
    EXPECT_EQ(Bytes(path), kOld);
  }
}

// A backup that cannot be replaced (read-only: found before anything is written; a folder:
// found when copying, after the temporary file is written) leaves the file, the backup and no
// temporary file.
TEST(FileSaving, ABackupThatCannotBeReplacedLeavesEverythingAsItWas) {
  for (bool folder : {false, true}) {
    SCOPED_TRACE(folder ? "a folder" : "read-only");
    TestDirectory directory;
    std::string path = directory.file("lircrc");
    std::string backup = path + ".bak";
    Write(path, kOld);
    if (folder) {
      ASSERT_TRUE(CreateFolder(backup));
    } else {
      Write(backup, "older");
      ASSERT_TRUE(SetFileAttributesW(Wide(backup).c_str(), FILE_ATTRIBUTE_READONLY));
    }
    SaveResult result = Save(path, kNew, true, kOld);
    EXPECT_EQ(result.outcome, SaveOutcome::kFailed);
    EXPECT_TRUE(Mentions(result.message, backup)) << Utf8FromWide(result.message);
    EXPECT_EQ(Bytes(path), kOld);
    if (!folder) {
      EXPECT_EQ(Bytes(backup), "older");
    }
    EXPECT_EQ(Names(directory.path()), (Names_{"lircrc", "lircrc.bak"}));
  }
}

// Without a previous file there is nothing to keep: an old read-only backup stays as it is.
TEST(FileSaving, AFirstSaveLeavesAnOldBackupAlone) {
  TestDirectory directory;
  std::string path = directory.file("lircrc");
  Write(path + ".bak", "older");
  ASSERT_TRUE(SetFileAttributesW(Wide(path + ".bak").c_str(), FILE_ATTRIBUTE_READONLY));
  SaveResult result = Save(path, kNew, false, "");
  EXPECT_EQ(result.outcome, SaveOutcome::kSaved) << Utf8FromWide(result.message);
  EXPECT_EQ(Bytes(path), kNew);
  EXPECT_EQ(Bytes(path + ".bak"), "older");
}

TEST(FileSaving, AFolderThatCannotBeMadeLeavesNothingWithAMessage) {
  TestDirectory directory;
  Write(directory.file("Zedo"), kOld);
  std::string path = directory.file("Zedo\\lircrc");
  SaveResult result = Save(path, kNew, false, "");
  EXPECT_EQ(result.outcome, SaveOutcome::kFailed);
  EXPECT_TRUE(Mentions(result.message, path)) << Utf8FromWide(result.message);
  EXPECT_TRUE(Mentions(result.message, "could not be made")) << Utf8FromWide(result.message);
  EXPECT_EQ(Names(directory.path()), Names_{"Zedo"});
  EXPECT_EQ(Bytes(directory.file("Zedo")), kOld);
}

TEST(FileSaving, TheFilesHiddenAttributeIsKept) {
  TestDirectory directory;
  std::string path = directory.file("lircrc");
  Write(path, kOld);
  ASSERT_TRUE(SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_HIDDEN));
  if ((GetFileAttributesW(Wide(path).c_str()) & FILE_ATTRIBUTE_HIDDEN) == 0) {
    GTEST_SKIP() << "skipped: this file system keeps no hidden attribute";
  }
  SaveResult result = Save(path, kNew, true, kOld);
  EXPECT_EQ(result.outcome, SaveOutcome::kSaved) << Utf8FromWide(result.message);
  EXPECT_NE(GetFileAttributesW(Wide(path).c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
  EXPECT_EQ(Bytes(path), kNew);
}

TEST(FileSaving, ReadWholeFileTellsAMissingFileFromOneThatCannotBeRead) {
  TestDirectory directory;
  std::string path = directory.file("lircrc");
  std::string bytes = "left over";
  std::wstring message;
  bool exists = true;
  EXPECT_FALSE(ReadWholeFile(Wide(path), bytes, message, exists));
  EXPECT_FALSE(exists);
  EXPECT_EQ(bytes, "");
  EXPECT_EQ(message, L"");

  Write(path, kNew);
  EXPECT_TRUE(ReadWholeFile(Wide(path), bytes, message, exists));
  EXPECT_TRUE(exists);
  EXPECT_EQ(bytes, kNew);

  HANDLE held = CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(ReadWholeFile(Wide(path), bytes, message, exists));
  CloseHandle(held);
  EXPECT_TRUE(exists);
  EXPECT_TRUE(Mentions(message, path)) << Utf8FromWide(message);
  EXPECT_TRUE(Mentions(message, "another program")) << Utf8FromWide(message);
}

TEST(FileSaving, EachSystemErrorIsSaidInPlainWords) {
  const struct {
    DWORD error;
    const char* words;
  } cases[] = {{ERROR_SHARING_VIOLATION, "another program is using the file"},
               {ERROR_LOCK_VIOLATION, "another program is using the file"},
               {ERROR_DISK_FULL, "the disk is full"},
               {ERROR_HANDLE_DISK_FULL, "the disk is full"},
               {ERROR_ACCESS_DENIED, "access denied"},
               {ERROR_WRITE_PROTECT, "write-protected"},
               {ERROR_INVALID_NAME, "error 123: "}};
  const std::string path = "C:\\Users\\Zoë\\AppData\\Roaming\\Zedo\\lircrc";
  for (const auto& test : cases) {
    std::wstring message = SaveFailedMessage(Wide(path), test.error);
    EXPECT_EQ(message.rfind(L"Could not save " + Wide(path) + L": ", 0), 0u)
        << Utf8FromWide(message);
    EXPECT_TRUE(Mentions(message, test.words)) << Utf8FromWide(message);
    EXPECT_EQ(message.back(), L'.');
  }
  // The system's own text follows the number.
  std::wstring other = SaveFailedMessage(Wide(path), ERROR_INVALID_NAME);
  EXPECT_GT(other.size(), (L"Could not save " + Wide(path) + L": error 123: .").size());
}

}  // namespace file_saving_tests
