/*
 * Looks up resources packed into the test executable and compares their bytes with what the
 * fixture script should have supplied. The lookups go through FindLinkedResource, and two helpers
 * split its optional result into the data and the mere presence. The text in a fixture names the
 * folder it was taken from, so a comparison of contents also shows which folder won the search.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/LinkedResources.h"

using namespace Framework;

// The resources come from fixtures/resources.rc, packed into this executable.

namespace {

std::string AsText(std::span<const std::uint8_t> Data)
{
    return std::string(Data.begin(), Data.end());
}

// Gives an empty span both for a missing resource and for one of zero length; a test that must
// tell these apart also asks HasResource.
std::span<const std::uint8_t> FindResourceData(std::string_view Type, std::string_view Name)
{
    auto Data = FindLinkedResource(Type, Name);
    return Data ? *Data : std::span<const std::uint8_t>();
}

bool HasResource(std::string_view Type, std::string_view Name)
{
    return FindLinkedResource(Type, Name).has_value();
}

struct TKey {
    std::string_view Type;
    std::string_view Name;
};

} // namespace

TEST(LinkedResources, IgnoresCaseOfTypeAndName)
{
    const TKey Keys[] = {{"RCDATA", "Greeting"}, {"rcdata", "GREETING"}, {"RcData", "greeting"}};
    for (const TKey& Key : Keys) {
        EXPECT_EQ(AsText(FindResourceData(Key.Type, Key.Name)), "script folder\n") << Key.Type << " " << Key.Name;
        EXPECT_TRUE(HasResource(Key.Type, Key.Name)) << Key.Type << " " << Key.Name;
    }
}

TEST(LinkedResources, TellsTypesApart)
{
    EXPECT_EQ(AsText(FindResourceData("RCDATA", "Greeting")), "script folder\n");
    // The same name under another type is another resource, with data of its own.
    EXPECT_EQ(AsText(FindResourceData("ICON", "Greeting")), "first search folder\n");
}

TEST(LinkedResources, LooksInTheScriptFolderThenTheSearchFoldersInOrder)
{
    EXPECT_EQ(AsText(FindResourceData("RCDATA", "Greeting")), "script folder\n");
    // Order comes from a search folder, while Greeting above is taken from the script folder,
    // which is looked in first.
    EXPECT_EQ(AsText(FindResourceData("RCDATA", "Order")), "first search folder\n");
}

TEST(LinkedResources, ReturnsZeroLengthData)
{
    // Presence is checked first, since the empty span alone would also fit a missing resource.
    EXPECT_TRUE(HasResource("RCDATA", "Empty"));
    EXPECT_TRUE(FindResourceData("RCDATA", "Empty").empty());
}

TEST(LinkedResources, KeepsEveryByteValue)
{
    std::vector<std::uint8_t> Expected;
    for (int Byte = 0; Byte < 256; ++Byte)
        Expected.push_back(static_cast<std::uint8_t>(Byte));
    // Digits straight after escaped bytes, a trigraph, a backslash and a quote.
    const std::string_view Tail("\0" "123\x7F" "7?" "?=\\\"\n\xFF" "0", 14);
    // Tail begins with a zero byte, so it needs its explicit length of 14: without it the view
    // would end at once. Expected is then 256 + 14 = 270 bytes long.
    Expected.insert(Expected.end(), Tail.begin(), Tail.end());

    const std::span<const std::uint8_t> Data = FindResourceData("RCDATA", "Bytes");
    EXPECT_EQ(std::vector<std::uint8_t>(Data.begin(), Data.end()), Expected);
}

TEST(LinkedResources, FindsNothingForAnyOtherTypeOrName)
{
    // Near misses: a name that exists only under the other type, a name cut short or with a letter
    // too many, a type cut short, and an empty key.
    const TKey Keys[] = {{"RCDATA", "TFORM1"}, {"ICON", "Empty"}, {"RCDATA", "Greet"},
                         {"RCDATA", "GreetingX"}, {"RCDAT", "Greeting"}, {"", ""}};
    for (const TKey& Key : Keys)
        EXPECT_FALSE(HasResource(Key.Type, Key.Name)) << Key.Type << " " << Key.Name;
}
