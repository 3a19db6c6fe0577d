// Feeds arbitrary bytes to the binary form reader. Whatever it accepts must
// write and read back unchanged through both encodings; a difference, or any
// exception other than the reader's own EReadError, is a bug and aborts.

#include <cstdio>
#include <cstdlib>

#include "framework/streaming/FormStream.h"

using namespace Framework;

namespace {

[[noreturn]] void Mismatch(const char* What, const std::string& Text)
{
    std::fprintf(stderr, "form_reader_fuzz: %s; the form as text:\n%s\n", What, Text.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    TFormObject Form;
    try {
        Form = ReadFormBinary(std::span(Data, Size));
    } catch (const EReadError&) {
        return 0;
    }
    const std::vector<std::uint8_t> Binary = WriteFormBinary(Form);
    const std::string Text = WriteFormText(Form);
    if (!(ReadFormBinary(Binary) == Form))
        Mismatch("the written binary reads back as another form", Text);
    const TFormObject Parsed = ParseFormText(Text, "fuzz.form");
    if (!(Parsed == Form))
        Mismatch("the written text parses as another form", Text);
    if (WriteFormBinary(Parsed) != Binary)
        Mismatch("binary -> text -> binary changed the bytes", Text);
    if (WriteFormText(Parsed) != Text)
        Mismatch("text -> binary -> text changed the text", Text);
    return 0;
}
