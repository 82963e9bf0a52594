// Starting zedo-host.exe with redirected output and waiting for it.
#include "tests/plugin/host_runner.h"

#include <windows.h>

#include <cstdio>
#include <sstream>

#include "host/utf8_text.h"

namespace {

// Far beyond any run of the host, whose own watchdog ends a stuck plugin much sooner.
constexpr DWORD kHostTimeoutMs = 600000;

// Wraps the argument in quotes, so that a path with spaces stays one argument, and puts a
// backslash before each inner quote: say "hi" becomes "say \"hi\"".
std::string QuoteArgument(const std::string& argument) {
  std::string quoted = "\"";
  for (const char c : argument) {
    if (c == '"') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

// A line feed ends a line rather than separating two, so a closing one adds no empty entry, while
// an empty line in between is kept: "a\r\n\nb\n" gives "a", "" and "b".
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

// Moves the measurement lines out of run.lines into run.measurements.
void SeparateMeasurements(HostRun& run) {
  std::vector<std::string> events;
  for (const std::string& line : run.lines) {
    const size_t space = line.find(' ');
    const std::string name = line.substr(0, space);
    // A name without a space after it carries no value and stays an event. When a name comes more
    // than once, the last value wins.
    if ((name == "init-ms" || name == "longest-message-ms") && space != std::string::npos) {
      run.measurements[name] = line.substr(space + 1);
    } else {
      events.push_back(line);
    }
  }
  run.lines = events;
}

// Reads in binary mode, so carriage returns survive here; SplitLines strips them from stdout, but
// run.errors keeps them. A file that cannot be opened reads as empty text.
std::string ReadTextFile(const std::string& path) {
  std::string text;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return text;
  char chunk[4096];
  size_t read = 0;
  while ((read = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, read);
  std::fclose(file);
  return text;
}

// Sets variables (UTF-8 values) for the lifetime of the object and puts the old values back
// afterwards.
class EnvironmentOverride {
 public:
  explicit EnvironmentOverride(const EnvironmentSettings& settings) {
    for (const auto& [name, value] : settings) {
      const std::wstring wideName = WideFromUtf8(name);
      wchar_t old[32768];
      const DWORD length = GetEnvironmentVariableW(wideName.c_str(), old, std::size(old));
      saved_.push_back({wideName, length > 0 && length < std::size(old), old});
      SetEnvironmentVariableW(wideName.c_str(), WideFromUtf8(value).c_str());
    }
  }
  ~EnvironmentOverride() {
    for (const Saved& saved : saved_) {
      // A null value removes the variable, so one that was not set before does not linger as an
      // empty one.
      SetEnvironmentVariableW(saved.name.c_str(), saved.existed ? saved.value.c_str() : nullptr);
    }
  }
  EnvironmentOverride(const EnvironmentOverride&) = delete;
  EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

 private:
  struct Saved {
    std::wstring name;
    bool existed;
    std::wstring value;
  };
  std::vector<Saved> saved_;
};

// A new temporary file of the test program, for one output of the host.
std::string TemporaryFileName(const char* prefix) {
  char folder[MAX_PATH];
  char path[MAX_PATH];
  GetTempPathA(sizeof folder, folder);
  // With 0 as the number, the system picks an unused name and creates the file at once, which
  // reserves it; CreateOutputFile then opens that existing file and empties it.
  GetTempFileNameA(folder, prefix, 0, path);
  return path;
}

HANDLE CreateOutputFile(const std::string& path) {
  // The TRUE makes the handle inheritable, without which the host could not use it as its stdout
  // or stderr. Sharing for read and delete lets RunHost read and delete the file even if a process
  // left by the host still holds it open.
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  return CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, &inherit,
                     CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

std::string BinaryDirectory() {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  std::string directory(path, length);
  // Drops the separator too: C:\out\tests.exe gives C:\out, and BinaryFile puts one back.
  return directory.substr(0, directory.find_last_of("\\/"));
}

std::string BinaryFile(const std::string& name) { return BinaryDirectory() + "\\" + name; }

// The host writes to files, read once it has ended. A pipe would be read until every holder of
// its write end has closed it, and a process that the host starts may inherit it and outlive
// the host by far.
HostRun RunHost(const std::vector<std::string>& arguments, const EnvironmentSettings& environment) {
  HostRun run;
  std::string commandLine = QuoteArgument(BinaryFile("zedo-host.exe"));
  for (const std::string& argument : arguments) commandLine += " " + QuoteArgument(argument);

  const std::string outputPath = TemporaryFileName("zho");
  const std::string errorPath = TemporaryFileName("zhe");
  HANDLE outputFile = CreateOutputFile(outputPath);
  HANDLE errorFile = CreateOutputFile(errorPath);

  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = outputFile;
  startup.hStdError = errorFile;
  PROCESS_INFORMATION process = {};
  BOOL started = FALSE;
  {
    // The host gets a copy of this process's environment when it is created, so the override need
    // only last for that call. It changes the whole process meanwhile, so runs must not overlap on
    // several threads.
    EnvironmentOverride override(environment);
    // CreateProcessW may write to its command line, hence a buffer of its own instead of a
    // constant string.
    std::wstring wideCommandLine = WideFromUtf8(commandLine);
    started = CreateProcessW(nullptr, wideCommandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                             nullptr, &startup, &process);
  }
  CloseHandle(outputFile);
  CloseHandle(errorFile);
  if (started) {
    if (WaitForSingleObject(process.hProcess, kHostTimeoutMs) != WAIT_OBJECT_0) {
      TerminateProcess(process.hProcess, 99);
      // Termination is only requested above; this wait makes sure the process has ended before its
      // exit code and files are read.
      WaitForSingleObject(process.hProcess, INFINITE);
    }
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    // A crash code turns negative here: 0xC0000005 becomes -1073741819. If the host never started,
    // exitCode keeps its -1.
    run.exitCode = static_cast<int>(exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  run.lines = SplitLines(ReadTextFile(outputPath));
  SeparateMeasurements(run);
  run.errors = ReadTextFile(errorPath);
  DeleteFileA(outputPath.c_str());
  DeleteFileA(errorPath.c_str());
  return run;
}

std::vector<std::string> LinesStartingWith(const std::vector<std::string>& lines,
                                           const std::string& prefix) {
  std::vector<std::string> found;
  for (const std::string& line : lines) {
    if (line.compare(0, prefix.size(), prefix) == 0) found.push_back(line);
  }
  return found;
}

std::map<std::string, uint64_t> ParseResourceLine(const std::string& line) {
  std::map<std::string, uint64_t> counts;
  // Skips the leading word, then splits at blanks: "resources threads=2 handles=30" gives threads
  // 2 and handles 30.
  std::istringstream fields(line.substr(line.find(' ') + 1));
  std::string field;
  while (fields >> field) {
    const size_t equals = field.find('=');
    counts[field.substr(0, equals)] = std::stoull(field.substr(equals + 1));
  }
  return counts;
}

std::string ErrorBoxLine(const std::string& text) {
  std::string escaped;
  // An event takes one line, so a line break in the text is expected as a backslash and an n.
  for (const char c : text) escaped += c == '\n' ? std::string("\\n") : std::string(1, c);
  return "box ZEDO Remote Error|" + escaped + "\\n" + std::string(42, '_') +
         "\\nIR Remote Inactive";
}

// Takes text as it is, without the escaping that ErrorBoxLine does.
std::string PlainBoxLine(const std::string& text) { return "box ZEDO Remote|" + text; }
