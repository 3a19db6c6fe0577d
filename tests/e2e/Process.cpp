/*
 * Starts child processes with a chosen environment and keeps what they print. Stdout and stderr go
 * to memory files, not pipes, so a child does not block on a reader and its output can be read
 * while it runs or after it ended. Running and Stop are where a child is reaped; the wait status
 * is stored then, and later calls answer from it. WaitStatus polls Running, and the destructor
 * stops a child that is still alive before it closes the files. RunCommand joins these steps for a
 * command that should end by itself.
 */
#include "Process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace {

std::runtime_error SystemError(const std::string& What)
{
    return std::runtime_error(What + ": " + std::strerror(errno));
}

// Keeps the fds that a child is given clear of 0..9, where dup2 onto
// the same number would leave close-on-exec set.
int HighFd(int Fd)
{
    int High = fcntl(Fd, F_DUPFD_CLOEXEC, 10);
    // close may overwrite errno, which SystemError reads if fcntl failed.
    int Saved = errno;
    close(Fd);
    errno = Saved;
    if (High < 0)
        throw SystemError("fcntl");
    return High;
}

int MemoryFile(const char* Name)
{
    int Fd = memfd_create(Name, MFD_CLOEXEC);
    if (Fd < 0)
        throw SystemError("memfd_create");
    return HighFd(Fd);
}

std::string ReadAll(int Fd)
{
    std::string Text;
    char Buffer[4096];
    off_t Offset = 0;
    for (;;) {
        // The child writes through a duplicate of this fd and shares its file position. pread
        // leaves that position alone; a plain read would move the place where the child writes
        // next.
        ssize_t Got = pread(Fd, Buffer, sizeof Buffer, Offset);
        if (Got < 0 && errno == EINTR)
            continue;
        if (Got <= 0)
            return Text;
        Text.append(Buffer, static_cast<std::size_t>(Got));
        Offset += Got;
    }
}

// Frees the actions on every way out of the TChildProcess constructor, exceptions included. A copy
// would destroy them twice.
class TFileActions {
public:
    TFileActions() { posix_spawn_file_actions_init(&FActions); }
    ~TFileActions() { posix_spawn_file_actions_destroy(&FActions); }
    TFileActions(const TFileActions&) = delete;
    TFileActions& operator=(const TFileActions&) = delete;

    void Dup(int From, int To) { posix_spawn_file_actions_adddup2(&FActions, From, To); }
    void Open(int To, const char* Path, int Flags) { posix_spawn_file_actions_addopen(&FActions, To, Path, Flags, 0); }
    posix_spawn_file_actions_t* Get() { return &FActions; }

private:
    posix_spawn_file_actions_t FActions;
};

} // namespace

TTempDir::TTempDir()
{
    // mkdtemp replaces the six X in this string, so the path is final only after the call.
    std::string Template = (std::filesystem::temp_directory_path() / "rowmirror-e2e-XXXXXX").string();
    if (!mkdtemp(Template.data()))
        throw SystemError("mkdtemp");
    FPath = Template;
}

TTempDir::~TTempDir()
{
    std::error_code Ignored;
    std::filesystem::remove_all(FPath, Ignored);
}

TEnvironment::TEnvironment()
{
    for (char** Entry = environ; *Entry; ++Entry) {
        std::string_view Text(*Entry);
        auto Equals = Text.find('=');
        // Splits at the first equals sign, so "A=b=c" is A with the value "b=c". Of two entries
        // with one name the first stays, as emplace does not overwrite.
        if (Equals != std::string_view::npos)
            FVariables.emplace(Text.substr(0, Equals), Text.substr(Equals + 1));
    }
}

TEnvironment& TEnvironment::Set(std::string_view Name, std::string_view Value)
{
    FVariables.insert_or_assign(std::string(Name), std::string(Value));
    return *this;
}

TEnvironment& TEnvironment::Unset(std::string_view Name)
{
    if (auto It = FVariables.find(Name); It != FVariables.end())
        FVariables.erase(It);
    return *this;
}

std::vector<std::string> TEnvironment::Entries() const
{
    std::vector<std::string> Result;
    for (const auto& [Name, Value] : FVariables)
        Result.push_back(Name + "=" + Value);
    return Result;
}

TChildProcess::TChildProcess(const std::vector<std::string>& Argv, const TEnvironment& Environment,
                             const TSpawnOptions& Options)
    : FName(Argv.at(0))
{
    FStdout = MemoryFile("stdout");
    FStderr = MemoryFile("stderr");

    int InputPipe[2] = {-1, -1};
    TFileActions Actions;
    if (Options.Input.empty()) {
        Actions.Open(0, "/dev/null", O_RDONLY);
    } else {
        if (pipe2(InputPipe, O_CLOEXEC) != 0)
            throw SystemError("pipe2");
        InputPipe[0] = HighFd(InputPipe[0]);
        Actions.Dup(InputPipe[0], 0);
    }
    Actions.Dup(FStdout, 1);
    Actions.Dup(FStderr, 2);
    // The child performs the actions in the order they were added, so these come after its
    // standard streams are in place.
    for (auto [Here, There] : Options.InheritedFds)
        Actions.Dup(Here, There);

    std::vector<char*> Args;
    for (const std::string& Arg : Argv)
        Args.push_back(const_cast<char*>(Arg.c_str()));
    Args.push_back(nullptr);
    // Env points into these strings, so they have to live until the spawn call returns.
    std::vector<std::string> Entries = Environment.Entries();
    std::vector<char*> Env;
    for (std::string& Entry : Entries)
        Env.push_back(Entry.data());
    Env.push_back(nullptr);

    int Error = posix_spawnp(&FPid, Args[0], Actions.Get(), nullptr, Args.data(), Env.data());
    // With this copy of the read end open, writing to a child that has quit would not fail and
    // could block on a full pipe.
    if (InputPipe[0] >= 0)
        close(InputPipe[0]);
    if (Error != 0) {
        if (InputPipe[1] >= 0)
            close(InputPipe[1]);
        // posix_spawnp returns its error number, while SystemError looks in errno.
        errno = Error;
        throw SystemError("cannot start " + FName);
    }
    if (InputPipe[1] >= 0) {
        // Small enough for the pipe's buffer; a reader that quits early is no hang.
        struct sigaction Ignore {}, Previous {};
        Ignore.sa_handler = SIG_IGN;
        // Makes a write to a closed pipe return an error, which ends the loop, instead of killing
        // the test process. It comes after the spawn, so the child does not inherit the ignored
        // signal.
        sigaction(SIGPIPE, &Ignore, &Previous);
        std::size_t Done = 0;
        while (Done < Options.Input.size()) {
            ssize_t Put = write(InputPipe[1], Options.Input.data() + Done, Options.Input.size() - Done);
            if (Put < 0 && errno == EINTR)
                continue;
            if (Put <= 0)
                break;
            Done += static_cast<std::size_t>(Put);
        }
        sigaction(SIGPIPE, &Previous, nullptr);
        // Gives the child its end of input.
        close(InputPipe[1]);
    }
}

TChildProcess::~TChildProcess()
{
    Stop();
    close(FStdout);
    close(FStderr);
}

bool TChildProcess::Running()
{
    // A reaped pid must not be waited for or signalled again, since the system may reuse it.
    if (FStatus)
        return false;
    int Outcome = 0;
    pid_t Done = waitpid(FPid, &Outcome, WNOHANG);
    if (Done == FPid)
        FStatus = Outcome;
    return !FStatus;
}

// Empty if the child still runs when Limit has passed; the child is left running.
std::optional<int> TChildProcess::WaitStatus(std::chrono::milliseconds Limit)
{
    PollUntil([&] { return !Running(); }, Limit);
    return FStatus;
}

// Asks with SIGTERM, allows five seconds, then kills and waits without a limit.
void TChildProcess::Stop()
{
    if (!Running())
        return;
    kill(FPid, SIGTERM);
    if (WaitStatus(std::chrono::seconds(5)))
        return;
    kill(FPid, SIGKILL);
    int Outcome = 0;
    while (waitpid(FPid, &Outcome, 0) < 0 && errno == EINTR) {
    }
    FStatus = Outcome;
}

std::string TChildProcess::Stdout() const
{
    return ReadAll(FStdout);
}

std::string TChildProcess::Stderr() const
{
    return ReadAll(FStderr);
}

// Uses the stored status without polling: "running" means that no call has seen the end yet.
std::string TChildProcess::Describe() const
{
    return FName + " (" + (FStatus ? DescribeStatus(*FStatus) : "running") + ")\n--- stdout:\n" + Stdout() +
           "--- stderr:\n" + Stderr();
}

TCommandResult RunCommand(const std::vector<std::string>& Argv, const TEnvironment& Environment,
                          const TSpawnOptions& Options)
{
    TChildProcess Child(Argv, Environment, Options);
    auto Outcome = Child.WaitStatus();
    // The exception carries the output so far, and unwinding then stops the child.
    if (!Outcome)
        throw std::runtime_error("hung: " + Child.Describe());
    return {*Outcome, Child.Stdout(), Child.Stderr()};
}

bool ExitedWith(int Outcome, int Code)
{
    return WIFEXITED(Outcome) && WEXITSTATUS(Outcome) == Code;
}

// Takes the raw wait status, not an exit code: on Linux 256 reads as "exit status 1", and 9 as a
// death by SIGKILL.
std::string DescribeStatus(int Outcome)
{
    if (WIFEXITED(Outcome))
        return "exit status " + std::to_string(WEXITSTATUS(Outcome));
    if (WIFSIGNALED(Outcome))
        return std::string("killed by signal ") + strsignal(WTERMSIG(Outcome));
    return "wait status " + std::to_string(Outcome);
}
