#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "framework/UpdateBatch.h"

using namespace Framework;

// The update batch on its own: what a handler holds back is applied once
// when the outermost scope closes, every update even when one fails, and the
// first failure comes out after the rest have been applied; nothing is
// held while a failure is reported.

namespace {

// What an update does when it is applied, besides writing its name down.
struct TAction {
    enum class TKind { Nothing, Fail, Forget } Kind = TKind::Nothing;
    // The update to forget, or the failure's message.
    int Other = -1;
    std::string Message;
};

class TProbe : public IDeferredUpdate {
public:
    TProbe(char Name, std::string& Log) : FName(Name), FLog(Log) {}
    TAction Action;
    TUpdateBatch* Batch = nullptr;
    std::vector<TProbe>* All = nullptr;

    void ApplyUpdate() override
    {
        FLog += FName;
        switch (Action.Kind) {
        case TAction::TKind::Nothing:
            break;
        case TAction::TKind::Fail:
            throw std::runtime_error(Action.Message);
        case TAction::TKind::Forget:
            Batch->Forget((*All)[static_cast<std::size_t>(Action.Other)]);
            break;
        }
    }

private:
    char FName;
    std::string& FLog;
};

struct TCase {
    const char* Name;
    // Updates a, b, c... with what each does when applied.
    std::vector<TAction> Updates;
    // Indices into Updates, in the order the handler defers them.
    std::vector<int> Deferred;
    std::string Applied;
    std::optional<std::string> Error;
};

const TAction Plain{};
TAction Fails(std::string Message)
{
    return {TAction::TKind::Fail, -1, std::move(Message)};
}
TAction Forgets(int Other)
{
    return {TAction::TKind::Forget, Other, {}};
}

const TCase Cases[] = {
    {"each update once, in the order deferred", {Plain, Plain, Plain}, {2, 0, 1}, "cab", std::nullopt},
    {"a failure does not stop the rest; its error comes after",
     {Plain, Fails("b failed"), Plain},
     {0, 1, 2},
     "abc",
     "b failed"},
    {"of two failures the first comes out",
     {Fails("a failed"), Plain, Fails("c failed")},
     {0, 1, 2},
     "abc",
     "a failed"},
    {"the same memo deferred twice is applied once, where it was first deferred", {Plain, Plain}, {0, 1, 0, 0}, "ab", std::nullopt},
    {"an update forgotten while applying is not applied", {Forgets(2), Plain, Plain}, {0, 1, 2}, "ab", std::nullopt},
    {"an update forgetting itself while applied is harmless", {Forgets(0), Plain}, {0, 1}, "ab", std::nullopt},
    {"an update forgetting one applied already changes nothing", {Plain, Forgets(0), Plain}, {0, 1, 2}, "abc", std::nullopt},
    {"after a failure the updates still held are applied", {Fails("a failed"), Forgets(2), Plain, Plain},
     {0, 1, 2, 3}, "abd", "a failed"},
};

class UpdateBatchCases : public ::testing::TestWithParam<TCase> {};

} // namespace

TEST_P(UpdateBatchCases, AppliedWhenTheOutermostScopeCloses)
{
    const TCase& Case = GetParam();
    std::string Log;
    TUpdateBatch Batch;
    std::vector<TProbe> Probes;
    Probes.reserve(Case.Updates.size());
    for (std::size_t I = 0; I < Case.Updates.size(); ++I) {
        Probes.emplace_back(static_cast<char>('a' + I), Log);
        Probes.back().Action = Case.Updates[I];
        Probes.back().Batch = &Batch;
        Probes.back().All = &Probes;
    }

    std::optional<std::string> Error;
    try {
        TUpdateBatch::TScope Outer(Batch);
        {
            // A handler run from inside another applies nothing when it returns.
            TUpdateBatch::TScope Inner(Batch);
            for (int Index : Case.Deferred)
                Batch.Defer(Probes[static_cast<std::size_t>(Index)]);
            Inner.Close();
        }
        EXPECT_EQ(Log, "");
        EXPECT_TRUE(Batch.Holding());
        Outer.Close();
    } catch (const std::runtime_error& E) {
        Error = E.what();
    }
    EXPECT_EQ(Log, Case.Applied);
    EXPECT_EQ(Error, Case.Error);
    EXPECT_FALSE(Batch.Holding());

    // Nothing is left held: a later scope applies only its own updates.
    Log.clear();
    for (TProbe& Probe : Probes)
        Probe.Action = {};
    {
        TUpdateBatch::TScope Later(Batch);
        Batch.Defer(Probes[0]);
        Later.Close();
    }
    EXPECT_EQ(Log, "a");
}

INSTANTIATE_TEST_SUITE_P(, UpdateBatchCases, ::testing::ValuesIn(Cases), [](const auto& Info) {
    std::string Name;
    for (const char* C = Info.param.Name; *C; ++C)
        Name += std::isalnum(static_cast<unsigned char>(*C)) ? *C : '_';
    return Name;
});

// With no scope open there is nothing to hold for: an update applies at once.
TEST(UpdateBatch, AppliesAtOnceOutsideHandlers)
{
    std::string Log;
    TUpdateBatch Batch;
    TProbe Probe('a', Log);
    Batch.Defer(Probe);
    EXPECT_EQ(Log, "a");
    Batch.Apply();
    EXPECT_EQ(Log, "a");
}

// While a failed handler is reported, its scope stays open (the native
// event it failed in is not over yet), yet no open scope holds anything:
// a handler run under the error box applies when it returns.
TEST(UpdateBatch, WhileAFailureIsReportedHandlersApplyWhenTheyReturn)
{
    std::string Log;
    TUpdateBatch Batch;
    TProbe Failed('a', Log);
    TProbe UnderTheBox('b', Log);
    TUpdateBatch::TScope Outer(Batch);
    Batch.Defer(Failed);
    {
        TUpdateBatch::TReporting Reporting(Batch);
        EXPECT_FALSE(Batch.Holding());
        Batch.Apply();
        EXPECT_EQ(Log, "a");
        TUpdateBatch::TScope Inner(Batch);
        Batch.Defer(UnderTheBox);
        EXPECT_EQ(Log, "a");
        Inner.Close();
        EXPECT_EQ(Log, "ab");
        EXPECT_TRUE(Batch.Dispatching());
    }
    EXPECT_TRUE(Batch.Holding());
    Outer.Close();
    EXPECT_FALSE(Batch.Dispatching());
    EXPECT_EQ(Log, "ab");
}
