// The backend's tests' start: GoogleTest's, and a crash that no handler
// caught ends the program at once, saying so, where Wine would start its
// debugger and wait on its crash window until the run's time is up; a
// failure's message is printed only.

#include "platform/win32/Win32Api.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace {

LONG WINAPI SayAndEnd(EXCEPTION_POINTERS* Exception)
{
    const EXCEPTION_RECORD& Record = *Exception->ExceptionRecord;
    std::printf("\ncrashed: exception %08lX at %p\n", static_cast<unsigned long>(Record.ExceptionCode),
                Record.ExceptionAddress);
    std::fflush(stdout);
    ExitProcess(3);
}

// GoogleTest's own printer, but for a failure's message, which it hands to
// OutputDebugStringA too: that raises an exception for a debugger, and
// under qemu-i386 the 32-bit build's Wine dies of it, ending the run at its
// first failure. This prints the message as that printer does, and no more.
class TPrintedFailures : public testing::TestEventListener {
public:
    explicit TPrintedFailures(testing::TestEventListener* Printer) : FPrinter(Printer) {}

    void OnTestPartResult(const testing::TestPartResult& Result) override
    {
        if (Result.type() == testing::TestPartResult::kSuccess)
            return;
        std::printf("%s %s%s\n",
                    testing::internal::FormatFileLocation(Result.file_name(), Result.line_number()).c_str(),
                    Result.skipped() ? "Skipped\n" : "Failure\n", Result.message());
        std::fflush(stdout);
    }

    void OnTestProgramStart(const testing::UnitTest& Test) override { FPrinter->OnTestProgramStart(Test); }
    void OnTestIterationStart(const testing::UnitTest& Test, int Iteration) override
    {
        FPrinter->OnTestIterationStart(Test, Iteration);
    }
    void OnEnvironmentsSetUpStart(const testing::UnitTest& Test) override { FPrinter->OnEnvironmentsSetUpStart(Test); }
    void OnEnvironmentsSetUpEnd(const testing::UnitTest& Test) override { FPrinter->OnEnvironmentsSetUpEnd(Test); }
    void OnTestSuiteStart(const testing::TestSuite& Suite) override { FPrinter->OnTestSuiteStart(Suite); }
#ifndef GTEST_REMOVE_LEGACY_TEST_CASEAPI_
    void OnTestCaseStart(const testing::TestCase& Suite) override
    {
        FPrinter->OnTestCaseStart(Suite);
    }
#endif
    void OnTestStart(const testing::TestInfo& Info) override
    {
        FPrinter->OnTestStart(Info);
    }
    void OnTestDisabled(const testing::TestInfo& Info) override
    {
        FPrinter->OnTestDisabled(Info);
    }
    void OnTestEnd(const testing::TestInfo& Info) override
    {
        FPrinter->OnTestEnd(Info);
    }
    void OnTestSuiteEnd(const testing::TestSuite& Suite) override
    {
        FPrinter->OnTestSuiteEnd(Suite);
    }
#ifndef GTEST_REMOVE_LEGACY_TEST_CASEAPI_
    void OnTestCaseEnd(const testing::TestCase& Suite) override
    {
        FPrinter->OnTestCaseEnd(Suite);
    }
#endif
    void OnEnvironmentsTearDownStart(const testing::UnitTest& Test) override
    {
        FPrinter->OnEnvironmentsTearDownStart(Test);
    }
    void OnEnvironmentsTearDownEnd(const testing::UnitTest& Test) override
    {
        FPrinter->OnEnvironmentsTearDownEnd(Test);
    }
    void OnTestIterationEnd(const testing::UnitTest& Test, int Iteration) override
    {
        FPrinter->OnTestIterationEnd(Test, Iteration);
    }
    void OnTestProgramEnd(const testing::UnitTest& Test) override
    {
        FPrinter->OnTestProgramEnd(Test);
    }

private:
    std::unique_ptr<testing::TestEventListener> FPrinter;
};

} // namespace

int main(int Count, char** Arguments)
{
    SetUnhandledExceptionFilter(SayAndEnd);
    testing::InitGoogleTest(&Count, Arguments);
    testing::TestEventListeners& Listeners = testing::UnitTest::GetInstance()->listeners();
    Listeners.Append(new TPrintedFailures(Listeners.Release(Listeners.default_result_printer())));
    return RUN_ALL_TESTS();
}
