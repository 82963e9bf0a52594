// Saving a user's file through the Win32 file functions: the new bytes in place, the previous
// ones in NAME.bak, no temporary file left, and on every failure a message and no change.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "host/utf8_text.h"
#include "plugin/user_files/file_saving.h"
#include "plugin/user_files/save_messages.h"
#include "tests/plugin/test_directory.h"

namespace file_saving_tests {

// Old content with CR LF line ends. Together with kNew, which mixes bare LFs, a CR LF, a
// byte-order mark and a zero byte, it makes a save that translates line ends, drops the mark or
// stops at a zero show up as a plain difference in bytes.
const std::string kOld = "begin\r\n    prog = gen_zedo\r\n    button = B\r\nend\r\n";
// The length is passed because the literal holds a zero byte: built from the pointer alone, the
// string would stop after 9 bytes, the 3 of the mark and the 6 of "# new\n". The count is 3 + 6 +
// 1 + 4 + 2 + 4 = 20 and has to follow any change to the text.
const std::string kNew = std::string("\xEF\xBB\xBF# new\n\0zero\r\nend\n", 20);

std::wstring Wide(const std::string& path) { return WideFromUtf8(path); }

// Built from an iterator range, so zero bytes stay in the string and EXPECT_EQ compares the full
// content.
std::string Bytes(const std::string& path) {
  std::vector<uint8_t> bytes = ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

// ASSERT_TRUE returns from this helper alone, not from the test that calls it: after a failed
// write the test is marked as failed but runs on.
void Write(const std::string& path, const std::string& bytes) {
  ASSERT_TRUE(WriteFileBytes(path, std::vector<uint8_t>(bytes.begin(), bytes.end()))) << path;
}

// The names in a folder, sorted.
std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW found;
  // The search also returns hidden and system files, so a hidden backup or a leftover temporary
  // file appears in the list and breaks a comparison of names.
  HANDLE search = FindFirstFileW((Wide(folder) + L"\\*").c_str(), &found);
  // A folder that cannot be searched gives an empty list, the same as an empty folder.
  if (search == INVALID_HANDLE_VALUE) return names;
  // FindFirstFileW has already filled found with the first entry, so the body runs once before
  // FindNextFileW is asked for another.
  do {
    std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(Utf8FromWide(name));
  } while (FindNextFileW(search, &found));
  FindClose(search);
  // The order in which a search returns names depends on the file system. Sorted, "lircrc" comes
  // before "lircrc.bak", which is the order that the expected lists use.
  std::sort(names.begin(), names.end());
  return names;
}

using Names_ = std::vector<std::string>;

// existed and read are what the caller knew of the file when it last read it; the save compares
// them with the disk to notice a change made in between. Tests pass values that differ from the
// disk to play that change.
SaveResult Save(const std::string& path, const std::string& bytes, bool existed,
                const std::string& read, bool overwrite = false) {
  return SaveFileKeepingBackup(Wide(path), bytes, existed, read, overwrite);
}

// The part is UTF-8, as the paths in these tests are, and is widened before the search; the match
// is exact in case and may lie anywhere in the message.
bool Mentions(const std::wstring& message, const std::string& part) {
  return message.find(Wide(part)) != std::wstring::npos;
}

// On failure this is INVALID_FILE_ATTRIBUTES, which has all bits set, so a masked comparison would
// also hold for a missing file. Tests that mask the value therefore check the bytes of the file as
// well.
DWORD Attributes(const std::string& path) { return GetFileAttributesW(Wide(path).c_str()); }

// A file's creation and last write times, as one value to compare.
struct FileTimes {
  FILETIME created{};
  FILETIME written{};
  // The last access time is left out on purpose: the tests read the files between two samples, and
  // a read may move it.
  bool operator==(const FileTimes& other) const {
    return CompareFileTime(&created, &other.created) == 0 &&
           CompareFileTime(&written, &other.written) == 0;
  }
};

FileTimes TimesOf(const std::string& path) {
  FileTimes times;
  // Asking for the attributes alone and sharing everything lets this open succeed beside other
  // handles, and it changes nothing that is measured.
  HANDLE file = CreateFileW(Wide(path).c_str(), FILE_READ_ATTRIBUTES,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // EXPECT and not ASSERT, because a fatal assertion of GoogleTest can be used just in functions
  // that return void.
  EXPECT_NE(file, INVALID_HANDLE_VALUE) << path;
  GetFileTime(file, &times.created, nullptr, &times.written);
  CloseHandle(file);
  return times;
}

// Dates a file back to 1 January 2020, so that any later write shows in its times.
void DateBack(const std::string& path) {
  // The zeroed fields mean midnight, and SystemTimeToFileTime ignores the day of the week, so
  // year, month and day are enough.
  SYSTEMTIME day{};
  day.wYear = 2020;
  day.wMonth = 1;
  day.wDay = 1;
  FILETIME time;
  ASSERT_TRUE(SystemTimeToFileTime(&day, &time));
  HANDLE file = CreateFileW(Wide(path).c_str(), FILE_WRITE_ATTRIBUTES,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
  // Sets creation, access and write time alike. Without this step a rewrite right after the first
  // write could fall within the clock's resolution and leave equal times, and the comparison would
  // miss it.
  EXPECT_TRUE(SetFileTime(file, &time, &time, &time));
  CloseHandle(file);
}

TEST(FileSaving, SavesTheBytesAndKeepsThePreviousFileAsBackup) {
  TestDirectory directory;
  std::string path = directory.file("lircrc");
  Write(path, kOld);
  // The bytes given as read equal those on disk, so this is the ordinary path: no change to report
  // and no need to overwrite.
  SaveResult first = Save(path, kNew, true, kOld);
  EXPECT_EQ(first.outcome, SaveOutcome::kSaved) << Utf8FromWide(first.message);
  EXPECT_EQ(Bytes(path), kNew);
  EXPECT_EQ(Bytes(path + ".bak"), kOld);
  EXPECT_EQ(Names(directory.path()), (Names_{"lircrc", "lircrc.bak"}));

  // The caller now has to pass kNew as read, since the first save put it there. The backup goes
  // one step back and no further: it becomes kNew, and kOld is gone.
  SaveResult second = Save(path, "third", true, kNew);
  EXPECT_EQ(second.outcome, SaveOutcome::kSaved) << Utf8FromWide(second.message);
  EXPECT_EQ(Bytes(path), "third");
  EXPECT_EQ(Bytes(path + ".bak"), kNew);
  EXPECT_EQ(Names(directory.path()), (Names_{"lircrc", "lircrc.bak"}));
}

TEST(FileSaving, AFirstSaveMakesTheFileAndItsMissingFoldersWithoutBackup) {
  TestDirectory directory;
  // The second folder lacks its parent too, so two levels have to be made, both with names outside
  // ASCII.
  for (std::string folder : {directory.file("Zedo"), directory.file("Zażółć ゼド\\設定")}) {
    SCOPED_TRACE(folder);
    std::string path = folder + "\\lircrc";
    SaveResult result = Save(path, kNew, false, "");
    EXPECT_EQ(result.outcome, SaveOutcome::kSaved) << Utf8FromWide(result.message);
    EXPECT_EQ(Bytes(path), kNew);
    // Nothing existed before the save, so an empty backup beside the file would be wrong; the
    // single name rules out a temporary file as well.
    EXPECT_EQ(Names(folder), Names_{"lircrc"});
  }
}

TEST(FileSaving, AFolderInPolishAndJapaneseLettersKeepsItsBackup) {
  TestDirectory directory;
  // The whole path has to reach the wide Win32 functions intact: a step through the ANSI code page
  // would lose the Polish or the Japanese letters, and the backup name is formed from the same
  // path.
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

// One way in which the disk and the caller's knowledge can agree or differ. When existsOnDisk is
// set the file holds kOld; existedWhenRead and read are passed to the save as they stand, with
// read empty where no file was seen.
struct ChangeCase {
  const char* name;
  bool existsOnDisk;
  bool existedWhenRead;
  std::string read;
};

// The file on disk is not the one read: nothing is written unless overwriting is asked.
// A save whose bytes are already on disk (an edit undone, the same change made elsewhere)
// writes nothing: the file and the backup of the last real change keep their bytes and times.
TEST(FileSaving, AnUnchangedSaveWritesNothingAndKeepsTheBackup) {
  // In the last two cases the caller's knowledge is out of date, yet the disk already holds what
  // is to be saved. Both values of overwrite have to give the same result, since there is nothing
  // to overwrite.
  const ChangeCase cases[] = {{"as read", true, true, kOld},
                              {"made since with these bytes", true, false, ""},
                              {"changed since to these bytes", true, true, kOld + "# mine\r\n"}};
  for (const ChangeCase& test : cases) {
    for (bool overwrite : {false, true}) {
      SCOPED_TRACE(std::string(test.name) + (overwrite ? ", overwrite" : ""));
      TestDirectory directory;
      std::string path = directory.file("lircrc");
      Write(path, kOld);
      Write(path + ".bak", "older");
      DateBack(path);
      DateBack(path + ".bak");
      // The times are taken after both files are dated back and before the save; taken earlier
      // they would differ without any write by the save.
      FileTimes file = TimesOf(path);
      FileTimes backup = TimesOf(path + ".bak");
      // The bytes to save are kOld, the ones on disk. The outcome has to be kSaved even where read
      // differs and overwrite is false, so the comparison with the disk counts before the check
      // for a change. A needless save would also replace "older" by kOld and lose the last real
      // backup.
      SaveResult result = Save(path, kOld, test.existedWhenRead, test.read, overwrite);
      EXPECT_EQ(result.outcome, SaveOutcome::kSaved) << Utf8FromWide(result.message);
      EXPECT_EQ(Bytes(path), kOld);
      EXPECT_EQ(Bytes(path + ".bak"), "older");
      EXPECT_TRUE(TimesOf(path) == file);
      EXPECT_TRUE(TimesOf(path + ".bak") == backup);
      EXPECT_EQ(Names(directory.path()), (Names_{"lircrc", "lircrc.bak"}));
    }
  }
}

TEST(FileSaving, AFileChangedOnDiskIsOverwrittenOnlyWhenAsked) {
  // Each case fails the check in its own way: the bytes differ, a file appeared where none was
  // seen, or the file that was read is gone.
  const ChangeCase cases[] = {{"other bytes", true, true, kOld + "# mine\r\n"},
                              {"made since", true, false, ""},
                              {"deleted since", false, true, kOld}};
  for (const ChangeCase& test : cases) {
    SCOPED_TRACE(test.name);
    TestDirectory directory;
    std::string path = directory.file("lircrc");
    if (test.existsOnDisk) Write(path, kOld);
    // For "deleted since" this list is empty, so the refused save must not bring the file back.
    std::vector<std::string> before = Names(directory.path());
    SaveResult refused = Save(path, kNew, test.existedWhenRead, test.read);
    EXPECT_EQ(refused.outcome, SaveOutcome::kChangedOnDisk);
    EXPECT_EQ(Names(directory.path()), before);
    if (test.existsOnDisk) {
      EXPECT_EQ(Bytes(path), kOld);
    }

    // The same stale knowledge is passed again, now with overwrite. This works on the folder that
    // the refusal left behind, so the backup checked below holds what was on disk, kOld, and not
    // the bytes in test.read.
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
  // Overwriting answers a change on disk and does not lift the read-only attribute, so both values
  // have to fail in the same way.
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
  // None of the three modes includes FILE_SHARE_DELETE, the one that a rename over the file needs.
  // The casts give the list a single type: 0ul is a DWORD, while the flags are plain int
  // constants.
  for (DWORD sharing : {0ul, static_cast<DWORD>(FILE_SHARE_READ),
                        static_cast<DWORD>(FILE_SHARE_READ | FILE_SHARE_WRITE)}) {
    SCOPED_TRACE("sharing " + std::to_string(sharing));
    TestDirectory directory;
    std::string path = directory.file("lircrc");
    Write(path, kOld);
    HANDLE held = CreateFileW(Wide(path).c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // The handle stays open through both saves, so a save that retries has to give up in the end
    // and report the holder.
    for (bool overwrite : {false, true}) {
      SaveResult result = Save(path, kNew, true, kOld, overwrite);
      EXPECT_EQ(result.outcome, SaveOutcome::kFailed);
      EXPECT_TRUE(Mentions(result.message, path)) << Utf8FromWide(result.message);
      EXPECT_TRUE(Mentions(result.message, "another program")) << Utf8FromWide(result.message);
      // Listing the folder does not open the file, so the names can be checked while the handle is
      // still held.
      EXPECT_EQ(Names(directory.path()), Names_{"lircrc"});
    }
    // Closed before the bytes are read: with sharing 0 the test's own read would fail too.
    CloseHandle(held);
    EXPECT_EQ(Bytes(path), kOld);
  }
}

// A brief open by another program that does not let the file be deleted (a scanner, the
// indexer, a sync client, the library's watch thread) is waited out: the save goes through.
TEST(FileSaving, AFileHeldBrieflyByAnotherProgramIsSavedOnceItIsFreed) {
  for (DWORD sharing : {0ul, static_cast<DWORD>(FILE_SHARE_READ | FILE_SHARE_WRITE)}) {
    SCOPED_TRACE("sharing " + std::to_string(sharing));
    TestDirectory directory;
    std::string path = directory.file("lircrc");
    Write(path, kOld);
    HANDLE held = CreateFileW(Wide(path).c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // The handle is captured by value and closed by the thread, about 100 ms after it starts. The
    // save has to outlast that time by waiting or retrying; one that gave up at the first refusal
    // would return kFailed.
    std::thread holder([held] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      CloseHandle(held);
    });
    SaveResult result = Save(path, kNew, true, kOld);
    // Joined before any check, so the handle is closed and the reads below cannot meet a sharing
    // violation.
    holder.join();
    EXPECT_EQ(result.outcome, SaveOutcome::kSaved) << Utf8FromWide(result.message);
    EXPECT_EQ(Bytes(path), kNew);
    EXPECT_EQ(Bytes(path + ".bak"), kOld);
    EXPECT_EQ(Names(directory.path()), (Names_{"lircrc", "lircrc.bak"}));
  }
}

// A backup that the user hid (or the system marked) is replaced as any other and stays hidden.
TEST(FileSaving, AHiddenBackupIsReplacedAndStaysHidden) {
  // Such a backup needs care: CreateFileW with CREATE_ALWAYS and normal attributes is denied on an
  // existing hidden or system file.
  for (DWORD concealing : {static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN),
                           static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)}) {
    SCOPED_TRACE("attributes " + std::to_string(concealing));
    TestDirectory directory;
    std::string path = directory.file("lircrc");
    std::string backup = path + ".bak";
    Write(path, kOld);
    Write(backup, "older");
    ASSERT_TRUE(SetFileAttributesW(Wide(backup).c_str(), concealing));
    if ((Attributes(backup) & concealing) != concealing) {
      // The skip leaves the whole test, not just this round, so the second attribute set is not
      // tried either.
      GTEST_SKIP() << "skipped: this file system keeps no hidden or system attribute";
    }
    SaveResult result = Save(path, kNew, true, kOld);
    EXPECT_EQ(result.outcome, SaveOutcome::kSaved) << Utf8FromWide(result.message);
    EXPECT_EQ(Bytes(path), kNew);
    EXPECT_EQ(Bytes(backup), kOld);
    // Masked, because the system may set other bits, such as the archive bit.
    EXPECT_EQ(Attributes(backup) & concealing, concealing);
    EXPECT_EQ(Names(directory.path()), (Names_{"lircrc", "lircrc.bak"}));
  }
}

// A backup that cannot be replaced (read-only, a folder) is found before anything is written:
// the file, the backup and no temporary file are left, with a message that says what to do.
TEST(FileSaving, ABackupThatCannotBeReplacedLeavesEverythingAsItWas) {
  for (bool folder : {false, true}) {
    SCOPED_TRACE(folder ? "a folder" : "read-only");
    TestDirectory directory;
    std::string path = directory.file("lircrc");
    std::string backup = path + ".bak";
    Write(path, kOld);
    if (folder) {
      // A folder that takes the backup's name cannot be replaced by a file, and clearing an
      // attribute would not help.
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
      EXPECT_TRUE(Mentions(result.message, "clear \"Read-only\" in its Properties, or delete it"))
          << Utf8FromWide(result.message);
    }
    // The folder counts as a name too, so the list is the same in both cases, and a third name
    // would be a temporary file.
    EXPECT_EQ(Names(directory.path()), (Names_{"lircrc", "lircrc.bak"}));
  }
}

// Without a previous file there is nothing to keep: an old read-only backup stays as it is.
TEST(FileSaving, AFirstSaveLeavesAnOldBackupAlone) {
  TestDirectory directory;
  std::string path = directory.file("lircrc");
  Write(path + ".bak", "older");
  // Read-only, so that a save which tried to replace this backup would fail instead of passing
  // unnoticed.
  ASSERT_TRUE(SetFileAttributesW(Wide(path + ".bak").c_str(), FILE_ATTRIBUTE_READONLY));
  SaveResult result = Save(path, kNew, false, "");
  EXPECT_EQ(result.outcome, SaveOutcome::kSaved) << Utf8FromWide(result.message);
  EXPECT_EQ(Bytes(path), kNew);
  EXPECT_EQ(Bytes(path + ".bak"), "older");
}

TEST(FileSaving, AFolderThatCannotBeMadeLeavesNothingWithAMessage) {
  TestDirectory directory;
  // A file takes the name of the folder that the save needs, so making the folder fails without
  // any special permissions.
  Write(directory.file("Zedo"), kOld);
  std::string path = directory.file("Zedo\\lircrc");
  SaveResult result = Save(path, kNew, false, "");
  EXPECT_EQ(result.outcome, SaveOutcome::kFailed);
  EXPECT_TRUE(Mentions(result.message, path)) << Utf8FromWide(result.message);
  EXPECT_TRUE(Mentions(result.message, "could not be made")) << Utf8FromWide(result.message);
  EXPECT_EQ(Names(directory.path()), Names_{"Zedo"});
  EXPECT_EQ(Bytes(directory.file("Zedo")), kOld);
}

// The file's own attributes survive the save. (Its creation time is not tested: Wine derives
// it from the Unix times, which a save changes.)
TEST(FileSaving, TheFilesAttributesAreKept) {
  for (DWORD kept :
       {static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN), static_cast<DWORD>(FILE_ATTRIBUTE_SYSTEM),
        static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED)}) {
    SCOPED_TRACE("attributes " + std::to_string(kept));
    TestDirectory directory;
    std::string path = directory.file("lircrc");
    Write(path, kOld);
    ASSERT_TRUE(SetFileAttributesW(Wide(path).c_str(), kept));
    // Checked before the save, so that an attribute that the file system drops by itself is not
    // blamed on the save.
    if ((Attributes(path) & kept) != kept) {
      GTEST_SKIP() << "skipped: this file system does not keep these attributes";
    }
    SaveResult result = Save(path, kNew, true, kOld);
    EXPECT_EQ(result.outcome, SaveOutcome::kSaved) << Utf8FromWide(result.message);
    EXPECT_EQ(Attributes(path) & kept, kept);
    EXPECT_EQ(Bytes(path), kNew);
  }
}

TEST(FileSaving, ReadWholeFileTellsAMissingFileFromOneThatCannotBeRead) {
  TestDirectory directory;
  std::string path = directory.file("lircrc");
  // bytes and exists start with wrong values on purpose: the checks below show that a missing file
  // resets them, and that it is told by exists alone, with no message.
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

  // Sharing 0 shuts out the reader. The result is false as for a missing file, but exists stays
  // true and a message is given, which keeps a caller from treating an unreadable file as a new
  // one.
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
  // The last case has no plain words of its own, so the number stands in the message;
  // ERROR_INVALID_NAME is 123.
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
    // rfind with position 0 can match at the very start alone, so this is a test for a prefix.
    EXPECT_EQ(message.rfind(L"Could not save " + Wide(path) + L": ", 0), 0u)
        << Utf8FromWide(message);
    EXPECT_TRUE(Mentions(message, test.words)) << Utf8FromWide(message);
    EXPECT_EQ(message.back(), L'.');
  }
  // The system's own text follows the number.
  std::wstring other = SaveFailedMessage(Wide(path), ERROR_INVALID_NAME);
  // Windows words its text in the user's language, so the length is compared and not the words:
  // the message has to be longer than the same one with no text between "123: " and the full stop.
  EXPECT_GT(other.size(), (L"Could not save " + Wide(path) + L": error 123: .").size());
}

}  // namespace file_saving_tests
