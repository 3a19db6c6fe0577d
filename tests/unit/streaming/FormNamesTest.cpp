/*
 * Runs a table of names through IsIdent and IsFormName, which differ only on dotted names: those
 * are form names but not identifiers.
 */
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

// Each part between dots must be an identifier by itself, so "A.1" fails on its second part and
// "A..B" on the empty one. Malformed UTF-8 is refused, not skipped. The last row needs the sv
// suffix: a plain literal would end at the NUL and test the valid name "A".
const TNameCase NameCases[] = {
    {"Button1", true, true},
    {"_", true, true},
    {"_1", true, true},
    {"x", true, true},
    {"Gr\u00F6\u00DFe", true, true}, // Latin letters beyond ASCII
    {"\u540D\u524D", true, true}, // CJK
    {"\u00E9t\u00E91", true, true},
    {"Font.Height", false, true},
    {"Frame1.Edit1.Text", false, true},
    {"A.\u00E9", false, true},
    {"", false, false},
    {"1Button", false, false},
    {"But ton", false, false},
    {"Button-1", false, false},
    {"A..B", false, false},
    {".A", false, false},
    {"A.", false, false},
    {"A.1", false, false},
    {"\u00A0A", false, false}, // no-break space
    {"A\u2028B", false, false}, // line separator
    {"\uFEFFA", false, false}, // byte order mark
    {"\u0085", false, false}, // a C1 control
    {"A\xC3", false, false}, // cut UTF-8
    {"\xC0\x80", false, false}, // overlong NUL
    {"\xED\xA0\x80", false, false}, // a surrogate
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
