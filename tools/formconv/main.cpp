// formconv: compiles form text to the binary stream the program embeds,
// checking it against the program's form classes, and turns a binary stream
// back into text.

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "forms/FormCheck.h"
#include "framework/FormBuilder.h"
#include "framework/SourceError.h"
#include "framework/streaming/FormStream.h"
#include "ToolFiles.h"

using namespace Framework;

namespace {

class EToolError : public Exception {
public:
    using Exception::Exception;
};

// A mistake at a place in a source file, worded by SourceError.
class ESourceError : public Exception {
public:
    using Exception::Exception;
};

// Line and column (in characters, both from 1) of a byte offset in Text.
std::pair<int, int> LineAndColumn(std::string_view Text, std::size_t Offset)
{
    int Line = 1;
    int Column = 1;
    for (std::size_t I = 0; I < Offset && I < Text.size(); ++I) {
        if (Text[I] == '\n') {
            ++Line;
            Column = 1;
        } else if ((static_cast<unsigned char>(Text[I]) & 0xC0) != 0x80 && Text[I] != '\r') {
            ++Column;
        }
    }
    return {Line, Column};
}

int Usage()
{
    std::cerr << "usage: formconv text-to-binary [--syntax-only] IN OUT\n"
                 "       formconv binary-to-text IN [OUT]\n";
    return 2;
}

// Checks the form against the classes unless only its syntax is wanted
// (a form of no class this program has, such as a test input).
void TextToBinary(const std::string& In, const std::string& Out, bool CheckClasses)
{
    std::string Text = ReadFile(In);
    std::vector<std::uint8_t> Bytes;
    try {
        TFormObject Tree = ParseFormText(Text, In);
        Bytes = WriteFormBinary(Tree);
        if (CheckClasses)
            CheckFormDefinition(Tree);
    } catch (const EParserError& Error) {
        throw ESourceError(Error.Message());
    } catch (const EWriteError& Error) {
        throw EToolError(In + ": " + Error.Message());
    } catch (const EFormError& Error) {
        auto [Line, Column] = LineAndColumn(Text, Error.Offset());
        std::string Where = Error.Object();
        if (!Error.Property().empty())
            Where += "." + Error.Property();
        throw ESourceError(SourceError(In, Line, Column, Where + ": " + Error.Problem()));
    }
    WriteFileAtomically(Out, std::string_view(reinterpret_cast<const char*>(Bytes.data()), Bytes.size()));
}

void BinaryToText(const std::string& In, const std::string* Out)
{
    std::string Content = ReadFile(In);
    TFormObject Form;
    std::string Text;
    try {
        Form = ReadFormBinary(std::span(reinterpret_cast<const std::uint8_t*>(Content.data()), Content.size()));
        Text = WriteFormText(Form);
    } catch (const EReadError& Error) {
        throw EToolError(In + ": " + Error.Message());
    } catch (const EWriteError& Error) {
        throw EToolError(In + ": " + Error.Message());
    }
    if (Out) {
        WriteFileAtomically(*Out, Text);
    } else {
        std::cout << Text;
        std::cout.flush();
        if (!std::cout)
            throw EToolError("cannot write to standard output");
    }
}

} // namespace

int main(int Argc, char** Argv)
{
    std::vector<std::string> Args(Argv + 1, Argv + Argc);
    try {
        if (Args.size() == 3 && Args[0] == "text-to-binary")
            TextToBinary(Args[1], Args[2], true);
        else if (Args.size() == 4 && Args[0] == "text-to-binary" && Args[1] == "--syntax-only")
            TextToBinary(Args[2], Args[3], false);
        else if ((Args.size() == 2 || Args.size() == 3) && Args[0] == "binary-to-text")
            BinaryToText(Args[1], Args.size() == 3 ? &Args[2] : nullptr);
        else
            return Usage();
    } catch (const ESourceError& Error) {
        std::cerr << Error.Message() << '\n';
        return 1;
    } catch (const Exception& Error) {
        std::cerr << "formconv: " << Error.Message() << '\n';
        return 1;
    } catch (const std::exception& Error) {
        std::cerr << "formconv: " << Error.what() << '\n';
        return 1;
    }
    return 0;
}
