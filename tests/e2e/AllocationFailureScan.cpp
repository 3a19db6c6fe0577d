// Memory running out, one allocation at a time: the test build's program
// fails its Nth allocation (tests/support/AllocationFaults.h), for every N
// of a click and for a sample of start-up's. Each run must end as the
// program was made to: an error box and a program that goes on, or one
// line on stderr and exit status 1; never a crash, an abort or a hang.

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <new>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "Form1Layout.h"
#include "Poll.h"
#include "Process.h"
#include "Session.h"
#include "XClient.h"
#include "XServer.h"

#ifdef ROWMIRROR_OWN_ALLOCATOR
#include "platform/qt/QtNativeCall.h"
#endif

namespace {

enum class TOutcome { Untouched, ErrorBox, Absorbed, ClearExit, UnclearExit, Crash, Abort, Hang };

constexpr std::array OutcomeNames{"past the end", "error box, program goes on", "absorbed, program goes on",
                                  "one line, exit 1", "other exit", "crash", "abort", "hang"};

const char* NameOf(TOutcome Outcome)
{
    return OutcomeNames[static_cast<std::size_t>(Outcome)];
}

bool Failed(TOutcome Outcome)
{
    return Outcome == TOutcome::UnclearExit || Outcome == TOutcome::Crash || Outcome == TOutcome::Abort ||
           Outcome == TOutcome::Hang;
}

// The process has stopped using the processor: what it was doing is done.
void WaitUntilIdle(TChildProcess& Program)
{
    auto Ticks = [&] {
        std::ifstream Stat("/proc/" + std::to_string(Program.Pid()) + "/stat");
        std::string Line;
        std::getline(Stat, Line);
        std::istringstream Fields(Line.substr(Line.rfind(')') + 2));
        std::string Field;
        long Sum = 0;
        for (int Index = 3; Fields >> Field && Index <= 15; ++Index)
            if (Index >= 14)
                Sum += std::stol(Field);
        return Sum;
    };
    long Last = -1;
    int Still = 0;
    PollUntil([&] {
        if (!Program.Running())
            return true;
        long Now = Ticks();
        Still = Now == Last ? Still + 1 : 0;
        Last = Now;
        return Still >= 3;
    });
}

class TAllocationScan : public ::testing::TestWithParam<int> {
protected:
    static constexpr int Shards = 4;

    TXvfb Server;
    TXConnection X{Server.Display()};
    TTempDir Runtime;
    TTempDir Marks;
    std::vector<std::pair<long, TOutcome>> Runs;

    std::filesystem::path Mark() const { return Marks.Path() / "failed"; }

    std::unique_ptr<TChildProcess> Start(long FailAt, bool ArmedBySignal, bool AlignedOnly = false)
    {
        std::filesystem::remove(Mark());
        TEnvironment Environment = ProgramEnvironment(Server.Display(), Runtime);
        Environment.Set("ROWMIRROR_FAIL_ALLOCATION", std::to_string(FailAt))
            .Set("ROWMIRROR_FAIL_ALLOCATION_MARK", Mark().string());
        if (ArmedBySignal)
            Environment.Set("ROWMIRROR_FAIL_ALLOCATION_ARMED", "0");
        if (AlignedOnly)
            Environment.Set("ROWMIRROR_FAIL_ALLOCATION_KIND", "aligned");
        return std::make_unique<TChildProcess>(std::vector<std::string>{ROWMIRROR_SCAN_EXE}, Environment);
    }

    // How a program that ended by itself ended.
    TOutcome Ended(TChildProcess& Program, std::string& Detail)
    {
        auto Status = Program.WaitStatus();
        Detail = Program.Describe();
        if (!Status)
            return TOutcome::Hang;
        if (WIFSIGNALED(*Status))
            return WTERMSIG(*Status) == SIGABRT ? TOutcome::Abort : TOutcome::Crash;
        if (ExitedWith(*Status, 1) && Program.Stderr() == std::string(ROWMIRROR_SCAN_EXE) + ": out of memory\n")
            return TOutcome::ClearExit;
        return TOutcome::UnclearExit;
    }

    // Asked to end as a session asks: with the failure behind it, a
    // program that goes on ends cleanly.
    TOutcome Closed(TChildProcess& Program, TOutcome WentOn, std::string& Detail)
    {
        ::kill(Program.Pid(), SIGTERM);
        auto Status = Program.WaitStatus();
        if (Status && ExitedWith(*Status, 0))
            return std::filesystem::exists(Mark()) ? WentOn : TOutcome::Untouched;
        return Ended(Program, Detail);
    }

    std::vector<TWindowId> Boxes(const char* Title) const { return X.ViewableWindowsNamed(Title); }

    TOutcome Click(long FailAt, std::string& Detail)
    {
        auto Program = Start(FailAt, true);
        std::vector<TWindowId> Forms;
        if (!PollUntil([&] { return !(Forms = X.ViewableWindowsNamed("Form1")).empty() || !Program->Running(); }))
            return TOutcome::Hang;
        if (Forms.empty())
            return Ended(*Program, Detail);
        // The pointer is over the button before the count starts: from
        // there, a click's allocations are the same on every run.
        RunCommand({"xdotool", "mousemove", "--window", std::to_string(Forms.front()),
                    std::to_string(Form1Layout::Button1X), std::to_string(Form1Layout::Button1Y)},
                   ProgramEnvironment(Server.Display(), Runtime));
        WaitUntilIdle(*Program);
        ::kill(Program->Pid(), SIGUSR1);
        RunCommand({"xdotool", "click", "1"}, ProgramEnvironment(Server.Display(), Runtime));
        WaitUntilIdle(*Program);
        if (!Program->Running())
            return Ended(*Program, Detail);
        auto Box = Boxes("Application Error");
        if (Box.empty())
            return Closed(*Program, TOutcome::Absorbed, Detail);
        // Dismissed, the box leaves a program that still answers.
        X.SendDeleteWindow(Box.front());
        if (!PollUntil([&] { return Boxes("Application Error").empty() || !Program->Running(); }))
            return TOutcome::Hang;
        if (!Program->Running())
            return Ended(*Program, Detail);
        return Closed(*Program, TOutcome::ErrorBox, Detail);
    }

    TOutcome StartUp(long FailAt, std::string& Detail, bool AlignedOnly = false)
    {
        auto Program = Start(FailAt, false, AlignedOnly);
        // Start-up's error box bears the program's title; the form its caption.
        bool Box = false;
        if (!PollUntil([&] {
                Box = !X.ViewableWindowsNamed("rowmirror").empty();
                return Box || !X.ViewableWindowsNamed("Form1").empty() || !Program->Running();
            }))
            return TOutcome::Hang;
        if (!Program->Running())
            return Ended(*Program, Detail);
        WaitUntilIdle(*Program);
        if (!Program->Running())
            return Ended(*Program, Detail);
        return Closed(*Program, Box ? TOutcome::ErrorBox : TOutcome::Absorbed, Detail);
    }

    void Report(const char* What)
    {
        std::array<int, OutcomeNames.size()> Counts{};
        for (const auto& [FailAt, Outcome] : Runs)
            ++Counts[static_cast<std::size_t>(Outcome)];
        std::cout << What << ", shard " << GetParam() << " of " << Shards << ", " << Runs.size() << " runs:\n";
        for (std::size_t Index = 0; Index < Counts.size(); ++Index)
            if (Counts[Index])
                std::cout << "  " << OutcomeNames[Index] << ": " << Counts[Index] << "\n";
    }

    template <class TRun>
    void Scan(const char* What, long First, long Step, TRun&& Run)
    {
        int PastTheEnd = 0;
        for (long FailAt = First; PastTheEnd < 2; FailAt += Step) {
            std::string Detail;
            TOutcome Outcome = Run(FailAt, Detail);
            Runs.emplace_back(FailAt, Outcome);
            PastTheEnd = Outcome == TOutcome::Untouched ? PastTheEnd + 1 : 0;
            EXPECT_FALSE(Failed(Outcome)) << "allocation " << FailAt << ": " << NameOf(Outcome) << "\n" << Detail;
        }
        Report(What);
    }
};

TEST_P(TAllocationScan, EveryAllocationOfAClick)
{
    Scan("click", 1 + GetParam(), Shards, [this](long FailAt, std::string& Detail) { return Click(FailAt, Detail); });
}

// Start-up makes some tens of thousands: every 17th, the shards between
// each other.
TEST_P(TAllocationScan, ASampleOfStartUp)
{
    constexpr long Every = 17;
    Scan("start-up", 1 + GetParam() * Every, Every * Shards,
         [this](long FailAt, std::string& Detail) { return StartUp(FailAt, Detail); });
}

// Start-up makes few on its main thread, nearly all GLib's slices: every one.
TEST_P(TAllocationScan, EveryAlignedAllocationOfStartUp)
{
    Scan("aligned, start-up", 1 + GetParam(), Shards,
         [this](long FailAt, std::string& Detail) { return StartUp(FailAt, Detail, true); });
}

INSTANTIATE_TEST_SUITE_P(Shards, TAllocationScan, ::testing::Range(0, 4));

// An aligned allocation that fails under Qt ends the program as a plain one
// does: the program's allocator counts it, and Qt never sees its null. The
// first is GLib's, which Qt loads, before main.
TEST(TAlignedAllocationFailure, UnderQtEndsTheProgramWithOneLine)
{
    TXvfb Server;
    TTempDir Runtime;
    TTempDir Marks;
    const auto Mark = Marks.Path() / "failed";
    TEnvironment Environment = ProgramEnvironment(Server.Display(), Runtime);
    Environment.Set("ROWMIRROR_FAIL_ALLOCATION", "1")
        .Set("ROWMIRROR_FAIL_ALLOCATION_KIND", "aligned")
        .Set("ROWMIRROR_FAIL_ALLOCATION_MARK", Mark.string());
    TChildProcess Program({ROWMIRROR_SCAN_EXE}, Environment);
    auto Status = Program.WaitStatus();
    ASSERT_TRUE(Status) << Program.Describe();
    EXPECT_TRUE(std::filesystem::exists(Mark)) << "no aligned allocation was counted";
    EXPECT_TRUE(ExitedWith(*Status, 1)) << Program.Describe();
    EXPECT_EQ(Program.Stderr(), std::string(ROWMIRROR_SCAN_EXE) + ": out of memory\n");
}

#ifdef ROWMIRROR_OWN_ALLOCATOR

// Sizes the optimiser cannot see through.
std::size_t Opaque(std::size_t Value)
{
    volatile std::size_t Kept = Value;
    return Kept;
}

const std::size_t TooBig = Opaque(SIZE_MAX - 4096);

class TOwnAllocator : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// A count times a size past the address space is the caller's mistake: it
// fails to the caller, as the C library fails it, even under Qt.
TEST_F(TOwnAllocator, CallocThatOverflowsFailsToItsCallerUnderQt)
{
    EXPECT_EXIT(
        {
            Framework::TQtCall Qt;
            errno = 0;
            void* Block = std::calloc(Opaque(SIZE_MAX / 2), Opaque(4));
            std::_Exit(Block == nullptr && errno == ENOMEM ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(TOwnAllocator, AlignmentThatIsWrongFailsToItsCallerUnderQt)
{
    EXPECT_EXIT(
        {
            Framework::TQtCall Qt;
            void* Block = nullptr;
            int Odd = posix_memalign(&Block, Opaque(sizeof(void*) * 3), 16);
            errno = 0;
            void* Huge = aligned_alloc(Opaque(SIZE_MAX / 2 + 2), 16);
            std::_Exit(Odd == EINVAL && Huge == nullptr && errno == EINVAL ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(TOwnAllocator, NothingAskedForIsNoFailureUnderQt)
{
    EXPECT_EXIT(
        {
            Framework::TQtCall Qt;
            void* Empty = std::malloc(Opaque(0));
            void* Block = std::malloc(16);
            void* Shrunk = std::realloc(Block, Opaque(0));
            std::free(Empty);
            std::_Exit(Empty != nullptr && Shrunk == nullptr ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
}

struct TAlignedRequest {
    const char* Name;
    void* (*Make)(std::size_t Size);
};

class TAlignedOutOfMemory : public ::testing::TestWithParam<TAlignedRequest> {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_P(TAlignedOutOfMemory, UnderQtEndsTheProgramWithOneLine)
{
    EXPECT_EXIT(
        {
            Framework::TQtCall Qt;
            GetParam().Make(TooBig);
            std::_Exit(2);
        },
        ::testing::ExitedWithCode(1), ": out of memory\n$");
}

TEST_P(TAlignedOutOfMemory, InTheFrameworkFailsToItsCaller)
{
    EXPECT_EXIT(
        {
            Framework::TFrameworkCall Ours;
            std::_Exit(GetParam().Make(TooBig) == nullptr ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
}

void* AlignedAlloc(std::size_t Size)
{
    return aligned_alloc(64, Size);
}

void* Memalign(std::size_t Size)
{
    return memalign(64, Size);
}

void* PosixMemalign(std::size_t Size)
{
    void* Block = nullptr;
    return posix_memalign(&Block, 64, Size) == 0 ? Block : nullptr;
}

INSTANTIATE_TEST_SUITE_P(Requests, TAlignedOutOfMemory,
                         ::testing::Values(TAlignedRequest{"aligned_alloc", AlignedAlloc},
                                           TAlignedRequest{"memalign", Memalign},
                                           TAlignedRequest{"posix_memalign", PosixMemalign}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

#endif

} // namespace
