/*
 * Starts the host as a child process with stdout and stderr on one pipe, reads that pipe to its
 * end, and then collects the exit code. The extra variables exist in this process only around the
 * CreateProcessA call. If the pipe or the process can't be created, the caller gets the default
 * result: exit code -1 and no lines.
 */
#include "tests/plugin_faults/host_process.h"

#include <windows.h>

namespace {

// Far beyond any run of the host, whose own watchdog ends a stuck plugin much sooner.
constexpr DWORD kHostLimitMs = 600000;

std::string Quoted(const std::string& argument) { return "\"" + argument + "\""; }

// Takes both line ends and keeps empty lines: "a\r\n\nb\n" gives "a", "" and "b", with no extra
// entry after the last line feed.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// ReadFile fails once the last write handle is closed and the pipe is drained, which is the normal
// end here.
std::string ReadUntilClosed(HANDLE pipe) {
  std::string text;
  char chunk[4096];
  DWORD read = 0;
  while (ReadFile(pipe, chunk, sizeof chunk, &read, nullptr) && read > 0) text.append(chunk, read);
  return text;
}

// The variables are set in this process while the host is started, which inherits them;
// their old values come back afterwards.
class AddedEnvironment {
 public:
  explicit AddedEnvironment(const Environment& environment) {
    for (const auto& [name, value] : environment) {
      char old[32768];
      const DWORD length = GetEnvironmentVariableA(name.c_str(), old, sizeof old);
      saved_.push_back({name, length > 0 && length < sizeof old, old});
      SetEnvironmentVariableA(name.c_str(), value.c_str());
    }
  }
  ~AddedEnvironment() {
    for (const Saved& saved : saved_) {
      // A null value deletes the variable, so one that was not set before is gone again.
      SetEnvironmentVariableA(saved.name.c_str(), saved.existed ? saved.value.c_str() : nullptr);
    }
  }
  AddedEnvironment(const AddedEnvironment&) = delete;
  AddedEnvironment& operator=(const AddedEnvironment&) = delete;

 private:
  struct Saved {
    std::string name;
    bool existed;
    std::string value;
  };
  std::vector<Saved> saved_;
};

}  // namespace

std::string FileBesideTest(const std::string& name) {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  const std::string program(path, length);
  // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, which leaves name alone.
  return program.substr(0, program.find_last_of("\\/") + 1) + name;
}

HostResult RunTestHost(const std::vector<std::string>& arguments, const Environment& environment) {
  HostResult result;
  std::string commandLine = Quoted(FileBesideTest("zedo-host.exe"));
  for (const std::string& argument : arguments) commandLine += " " + Quoted(argument);
  SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inherited, 0)) return result;
  // Both ends were created inheritable; the host should get only the write end.
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  PROCESS_INFORMATION process = {};
  BOOL started = FALSE;
  {
    AddedEnvironment added(environment);
    started = CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                             nullptr, &startup, &process);
  }
  // While this process holds its own write handle the pipe never ends, and ReadUntilClosed would
  // not return.
  CloseHandle(writeEnd);
  if (started) {
    // Read before the wait: a host with more output than the pipe holds would block in its write
    // and never exit.
    result.lines = SplitLines(ReadUntilClosed(readEnd));
    if (WaitForSingleObject(process.hProcess, kHostLimitMs) != WAIT_OBJECT_0) {
      TerminateProcess(process.hProcess, 99);
      // Termination is asynchronous; the exit code is final only once the process handle is
      // signaled.
      WaitForSingleObject(process.hProcess, INFINITE);
    }
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    // Codes above INT_MAX turn negative: an access violation, 0xC0000005, becomes -1073741819.
    result.exitCode = static_cast<int>(exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  CloseHandle(readEnd);
  return result;
}

std::vector<std::string> LinesStartingWith(const std::vector<std::string>& lines,
                                           const std::string& prefix) {
  std::vector<std::string> found;
  for (const std::string& line : lines) {
    // A line shorter than prefix compares unequal, so it needs no length check.
    if (line.compare(0, prefix.size(), prefix) == 0) found.push_back(line);
  }
  return found;
}
