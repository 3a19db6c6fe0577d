/*
 * Runs the packer program named by ROWMIRROR_RESPACK as a child process and judges it by its exit
 * code, its messages and the files it leaves. SetUp makes a fresh folder, Pack writes a script
 * there and passes it on to Run, and Run hands the command to a shell, so paths go through
 * ShellQuote first. Cases of one table share their folder, so the loops that look at out.cpp
 * remove it before each run.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace fs = std::filesystem;

namespace {

// ExitCode is -1 when the shell could not be started or did not exit normally. Output holds stdout
// and stderr together.
struct TRun {
    int ExitCode;
    std::string Output;
};

// Inside single quotes a POSIX shell takes everything literally except the quote itself, which is
// closed, escaped and reopened: it's becomes 'it'\''s'.
std::string ShellQuote(std::string_view Text)
{
    std::string Quoted = "'";
    for (char C : Text)
        Quoted += C == '\'' ? std::string("'\\''") : std::string(1, C);
    return Quoted + "'";
}

// A file that cannot be opened reads as an empty string, so a missing output fails the caller's
// comparison instead of throwing.
std::string ReadText(const fs::path& Path)
{
    std::ifstream In(Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

// The stream closes on return, so the text has been handed to the system before a packer started
// afterwards reads the file.
void WriteText(const fs::path& Path, std::string_view Text)
{
    std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
    Out << Text;
}

// Each test packs into a folder of its own, so tests may run side by side.
class Respack : public testing::Test {
protected:
    fs::path Dir;

    void SetUp() override
    {
        // The test's name keeps tests apart, and the process id keeps apart two processes running
        // the same test.
        Dir = fs::temp_directory_path() /
              ("respack-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(getpid()));
        // Process ids are reused, so a run that died before TearDown may have left files under
        // this very name.
        fs::remove_all(Dir);
        fs::create_directories(Dir);
        WriteText(Dir / "a.bin", "A");
    }

    void TearDown() override { fs::remove_all(Dir); }

    // Arguments go into the command as they are, so that one string can hold several; the caller
    // quotes each path. The redirection is needed because popen reads only stdout, while messages
    // may go to stderr.
    TRun Run(std::string_view Arguments) const
    {
        const std::string Command = ShellQuote(ROWMIRROR_RESPACK) + " " + std::string(Arguments) + " 2>&1";
        FILE* Pipe = popen(Command.c_str(), "r");
        if (!Pipe)
            return {-1, "cannot start " + Command};
        TRun Result{0, {}};
        char Buffer[256];
        // The pipe is drained before pclose waits, or a child with more output than the pipe holds
        // would block. The buffer has no terminating NUL, hence the explicit length.
        while (std::size_t Read = std::fread(Buffer, 1, sizeof Buffer, Pipe))
            Result.Output.append(Buffer, Read);
        int Status = pclose(Pipe);
        // pclose returns a wait status, not the exit code, and WEXITSTATUS means something only
        // after a normal exit. A crash becomes -1, which no test expects.
        Result.ExitCode = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
        return Result;
    }

    // The working directory is not changed, so a bare "a.bin" in the script has to be found beside
    // the script.
    TRun Pack(std::string_view Script, std::string_view Extra = "") const
    {
        WriteText(Dir / "test.rc", Script);
        return Run(ShellQuote((Dir / "test.rc").string()) + " " + ShellQuote((Dir / "out.cpp").string()) + " " +
                   std::string(Extra));
    }
};

} // namespace

TEST_F(Respack, RejectsBadScriptsNamingLineAndColumn)
{
    struct Case {
        const char* Script;
        const char* Where;
        const char* Message;
    };
    // Lines and columns count from 1, and a tab is one column: in the last case the tab is column
    // 1, B is 2, ICON starts at 4 and the quote stands at 9. A bad escape is reported at the
    // character after the backslash. Duplicates are matched without regard to case.
    const Case Cases[] = {
        {"1 RCDATA \"a.bin\"\n", "1:1", "expected resource name"},
        {"A\n", "1:2", "expected resource type"},
        {"A-B RCDATA \"a.bin\"\n", "1:2", "expected resource type"},
        {"A 9X \"a.bin\"\n", "1:3", "expected resource type"},
        {"A RCDATA a.bin\n", "1:10", "expected file name in double quotes"},
        {"A RCDATA 'a.bin'\n", "1:10", "expected file name in double quotes"},
        {"A RCDATA \"a.bin\n", "1:16", "expected closing double quote"},
        {"A RCDATA \"a\\n.bin\"\n", "1:13", "expected \\ or \" after backslash"},
        {"A RCDATA \"a.bin\\", "1:17", "expected \\ or \" after backslash"},
        {"A RCDATA \"\"\n", "1:11", "expected file name before closing double quote"},
        {"A RCDATA \"a.bin\" x\n", "1:18", "expected end of line"},
        {"A RCDATA \"a.bin\" / not a comment\n", "1:18", "expected end of line"},
        {"A RCDATA \"a.bin\" \"b.bin\"\n", "1:18", "expected end of line"},
        {"// fine\n\nA RCDATA \"a.bin\"\n  B RCDATA\n", "4:11", "expected file name in double quotes"},
        {"A RCDATA \"a.bin\"\r\nB\r\n", "2:2", "expected resource type"},
        {"A RCDATA \"a.bin\"\na rcdata \"a.bin\"\n", "2:1", "duplicate resource a (rcdata), first listed on line 1"},
        {"A RCDATA \"a.bin\"\n\tB ICON \"nowhere.bin\"\n", "2:9", "cannot find file \"nowhere.bin\""},
    };
    for (const Case& C : Cases) {
        // A case that wrongly wrote an output must not make the next one fail too.
        fs::remove(Dir / "out.cpp");
        const TRun Result = Pack(C.Script);
        EXPECT_EQ(Result.ExitCode, 1) << C.Script;
        const std::string Expected = (Dir / "test.rc").string() + ":" + C.Where + ": error: " + C.Message;
        EXPECT_NE(Result.Output.find(Expected), std::string::npos) << C.Script << "\n" << Result.Output;
        EXPECT_FALSE(fs::exists(Dir / "out.cpp")) << C.Script;
    }
}

TEST_F(Respack, RejectsBadCommandLines)
{
    struct Case {
        std::string Arguments;
        int ExitCode;
        const char* Message;
    };
    // The script is valid and exists, so all but the last case can fail only by their arguments.
    // Code 2 stands for wrong usage, 1 for a file that cannot be opened.
    const std::string Script = ShellQuote((Dir / "test.rc").string());
    const std::string Out = ShellQuote((Dir / "out.cpp").string());
    WriteText(Dir / "test.rc", "A RCDATA \"a.bin\"\n");
    const Case Cases[] = {
        {"", 2, "usage: respack"},
        {Script, 2, "expected a script and an output file"},
        {Script + " " + Out + " extra", 2, "expected a script and an output file"},
        {Script + " " + Out + " -I", 2, "-I needs a value"},
        {Script + " " + Out + " --depfile", 2, "--depfile needs a value"},
        {Script + " " + Out + " --verbose", 2, "unknown option --verbose"},
        {ShellQuote((Dir / "missing.rc").string()) + " " + Out, 1, "missing.rc: cannot open"},
    };
    for (const Case& C : Cases) {
        // Run is called directly because Pack would always supply both file names.
        const TRun Result = Run(C.Arguments);
        EXPECT_EQ(Result.ExitCode, C.ExitCode) << C.Arguments;
        EXPECT_NE(Result.Output.find(C.Message), std::string::npos) << C.Arguments << "\n" << Result.Output;
    }
}

TEST_F(Respack, AcceptsScriptLayouts)
{
    fs::create_directories(Dir / "inc");
    WriteText(Dir / "q\"uote.bin", "");
    WriteText(Dir / "back\\slash.bin", "");
    // This file exists only in inc, so a script naming plain b.bin succeeds only through -I.
    WriteText(Dir / "inc" / "b.bin", "B");
    struct Case {
        std::string Script;
        std::string Extra;
    };
    // Even an empty script must produce an output. The byte order mark is a literal of its own
    // because a hex escape would otherwise swallow the A after it. In the last case the two A
    // entries differ in type, so they are no duplicates.
    const Case Cases[] = {
        {"", ""},
        {"// nothing but a comment\n\n   \t\n", ""},
        {"A RCDATA \"a.bin\"", ""},
        {"A RCDATA \"a.bin\"\r\nB RCDATA \"a.bin\"\r\n", ""},
        {"\xEF\xBB\xBF" "A RCDATA \"a.bin\"\n", ""},
        {"\tA\tRCDATA\t\"a.bin\"\t// trailing comment\n", ""},
        {"A RCDATA \"q\\\"uote.bin\"\nB RCDATA \"back\\\\slash.bin\"\n", ""},
        {"A RCDATA \"" + (Dir / "a.bin").string() + "\"\n", ""},
        {"A RCDATA \"sub/../a.bin\"\n", ""},
        {"A RCDATA \"b.bin\"\n", "-I " + ShellQuote((Dir / "inc").string())},
        {"A RCDATA \"b.bin\"\n", "-I" + ShellQuote((Dir / "inc").string())},
        {"A RCDATA \"a.bin\"\nA ICON \"a.bin\"\nB RCDATA \"a.bin\"\n", ""},
    };
    // The system resolves sub/../a.bin only if sub exists.
    fs::create_directories(Dir / "sub");
    for (const Case& C : Cases) {
        // Otherwise the output of the case before would satisfy the check below.
        fs::remove(Dir / "out.cpp");
        const TRun Result = Pack(C.Script, C.Extra);
        EXPECT_EQ(Result.ExitCode, 0) << C.Script << "\n" << Result.Output;
        EXPECT_NE(ReadText(Dir / "out.cpp").find("LinkedResources()"), std::string::npos) << C.Script;
    }
}

TEST_F(Respack, LeavesAnUnchangedOutputAlone)
{
    const std::string DepArg = "--depfile " + ShellQuote((Dir / "out.d").string());
    ASSERT_EQ(Pack("A RCDATA \"a.bin\"\n", DepArg).ExitCode, 0);
    // A day's difference shows any rewrite, however coarse the file system's clock.
    const auto Old = fs::last_write_time(Dir / "out.cpp") - std::chrono::hours(24);
    fs::last_write_time(Dir / "out.cpp", Old);
    fs::last_write_time(Dir / "out.d", Old);

    ASSERT_EQ(Pack("A RCDATA \"a.bin\"\n", DepArg).ExitCode, 0);
    EXPECT_EQ(fs::last_write_time(Dir / "out.cpp"), Old);
    EXPECT_EQ(fs::last_write_time(Dir / "out.d"), Old);

    // New contents under the same name must change the output, but not the depfile, which lists
    // only paths.
    WriteText(Dir / "a.bin", "changed");
    const std::string Before = ReadText(Dir / "out.cpp");
    ASSERT_EQ(Pack("A RCDATA \"a.bin\"\n", DepArg).ExitCode, 0);
    EXPECT_NE(ReadText(Dir / "out.cpp"), Before);
    EXPECT_EQ(fs::last_write_time(Dir / "out.d"), Old) << "the same inputs, so the same depfile";
    for (const auto& Entry : fs::directory_iterator(Dir))
        EXPECT_NE(Entry.path().extension(), ".tmp") << Entry.path();
}

TEST_F(Respack, DepfileListsTheScriptAndEveryFileFound)
{
    fs::create_directories(Dir / "with space");
    WriteText(Dir / "with space" / "b.bin", "B");
    const TRun Result = Pack("A RCDATA \"a.bin\"\nB RCDATA \"b.bin\"\n",
                             "-I " + ShellQuote((Dir / "with space").string()) + " --depfile " +
                                 ShellQuote((Dir / "out.d").string()));
    ASSERT_EQ(Result.ExitCode, 0) << Result.Output;
    const std::string Escaped = [&] {
        std::string Text;
        for (char C : Dir.string())
            Text += C == ' ' ? std::string("\\ ") : std::string(1, C);
        return Text;
    }();
    // The whole file is compared, so order counts: the output, the script, then the files in
    // script order, each by the path where it was found.
    EXPECT_EQ(ReadText(Dir / "out.d"), Escaped + "/out.cpp: " + Escaped + "/test.rc \\\n  " + Escaped +
                                           "/a.bin \\\n  " + Escaped + "/with\\ space/b.bin\n");
}
