#pragma once
// The tool's sub-commands. Each returns the process exit code: 0 done, 1 the decoder (or
// the header walk) failed, 2 a file could not be read or written, or the command was misused.

int runDecodeCommand(int argumentCount, char** arguments);
int runInfoCommand(int argumentCount, char** arguments);
int runBenchCommand(int argumentCount, char** arguments);

constexpr int kExitDone = 0;
constexpr int kExitDecodeFailed = 1;
constexpr int kExitFileOrUsage = 2;
