// Feeds arbitrary text to the form compiler. Whatever it accepts must write
// as text that compiles to the same form, and, unless a name is too long for
// the binary layout, as a binary stream that reads back the same. Anything
// else is a bug and aborts.

#include <cstdio>
#include <cstdlib>

#include "framework/streaming/FormStream.h"

using namespace Framework;

namespace {

[[noreturn]] void Mismatch(const char* What, const std::string& Text)
{
    std::fprintf(stderr, "form_text_fuzz: %s; the form as text:\n%s\n", What, Text.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    TFormObject Form;
    try {
        Form = ParseFormText(std::string_view(reinterpret_cast<const char*>(Data), Size), "fuzz.form");
    } catch (const EParserError&) {
        return 0;
    }
    const std::string Text = WriteFormText(Form);
    if (!(ParseFormText(Text, "fuzz.form") == Form))
        Mismatch("the written text parses as another form", Text);
    std::vector<std::uint8_t> Binary;
    try {
        Binary = WriteFormBinary(Form);
    } catch (const EWriteError&) {
        return 0;
    }
    if (!(ReadFormBinary(Binary) == Form))
        Mismatch("the written binary reads back as another form", Text);
    return 0;
}
