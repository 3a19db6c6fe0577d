#include <gtest/gtest.h>

#include "framework/streaming/FormNames.h"

using namespace Framework;
using namespace std::string_view_literals;

namespace {

struct TNameCase {
    std::string_view Name;
    bool Ident;
    bool FormName;
};

const TNameCase NameCases[] = {
    {"Button1", true, true},
    {"_", true, true},
    {"_1", true, true},
    {"x", true, true},
    {"Gr\xC3\xB6\xC3\x9F" "e", true, true},         // Latin letters beyond ASCII
    {"\xE5\x90\x8D\xE5\x89\x8D", true, true},       // CJK
    {"\xC3\xA9t\xC3\xA9" "1", true, true},
    {"Font.Height", false, true},
    {"Frame1.Edit1.Text", false, true},
    {"A.\xC3\xA9", false, true},
    {"", false, false},
    {"1Button", false, false},
    {"But ton", false, false},
    {"Button-1", false, false},
    {"A..B", false, false},
    {".A", false, false},
    {"A.", false, false},
    {"A.1", false, false},
    {"\xC2\xA0" "A", false, false},                  // no-break space
    {"A\xE2\x80\xA8" "B", false, false},             // line separator
    {"\xEF\xBB\xBF" "A", false, false},              // byte order mark
    {"\xC2\x85", false, false},                      // a C1 control
    {"A\xC3", false, false},                         // cut UTF-8
    {"\xC0\x80", false, false},                      // overlong NUL
    {"\xED\xA0\x80", false, false},                  // a surrogate
    {"A\0B"sv, false, false},
};

} // namespace

TEST(FormNames, IdentifiersAndDottedNames)
{
    for (const TNameCase& Case : NameCases) {
        EXPECT_EQ(IsIdent(Case.Name), Case.Ident) << '"' << Case.Name << '"';
        EXPECT_EQ(IsFormName(Case.Name), Case.FormName) << '"' << Case.Name << '"';
    }
}
