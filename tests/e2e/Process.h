#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Poll.h"

// A private folder (mode 0700), removed with all it holds.
class TTempDir {
public:
    TTempDir();
    ~TTempDir();
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;

    const std::filesystem::path& Path() const { return FPath; }

private:
    std::filesystem::path FPath;
};

// A child's environment: this process's own, with changes.
class TEnvironment {
public:
    TEnvironment();
    TEnvironment& Set(std::string_view Name, std::string_view Value);
    TEnvironment& Unset(std::string_view Name);
    std::vector<std::string> Entries() const;

private:
    std::map<std::string, std::string, std::less<>> FVariables;
};

struct TSpawnOptions {
    std::string Input;                                // written to stdin, which is then closed
    std::vector<std::pair<int, int>> InheritedFds;    // (fd here, fd in the child)
};

// A process started with posix_spawn; its stdout and stderr are kept in
// memory files. Ended (SIGTERM, then SIGKILL) and reaped when destroyed.
class TChildProcess {
public:
    TChildProcess(const std::vector<std::string>& Argv, const TEnvironment& Environment,
                  const TSpawnOptions& Options = {});
    ~TChildProcess();
    TChildProcess(const TChildProcess&) = delete;
    TChildProcess& operator=(const TChildProcess&) = delete;

    pid_t Pid() const { return FPid; }
    bool Running();
    // The raw wait status, or nothing while it still runs at the limit.
    std::optional<int> WaitStatus(std::chrono::milliseconds Limit = HangLimit);
    void Stop();

    std::string Stdout() const;
    std::string Stderr() const;
    std::string Describe() const;

private:
    std::string FName;
    pid_t FPid = -1;
    std::optional<int> FStatus;
    int FStdout = -1;
    int FStderr = -1;
};

struct TCommandResult {
    int Outcome;
    std::string Stdout;
    std::string Stderr;
};

// Runs a short command to its end; throws if it hangs.
TCommandResult RunCommand(const std::vector<std::string>& Argv, const TEnvironment& Environment,
                          const TSpawnOptions& Options = {});

bool ExitedWith(int Outcome, int Code);
std::string DescribeStatus(int Outcome);
