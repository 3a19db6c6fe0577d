// formconv: compiles form text to the binary stream the program embeds, and
// turns a binary stream back into text.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/streaming/FormStream.h"

namespace {

class EToolError : public Exception {
public:
    using Exception::Exception;
};

std::string ReadFile(const std::string& FileName)
{
    std::ifstream In(FileName, std::ios::binary);
    if (!In)
        throw EToolError(FileName + ": cannot open: " + std::strerror(errno));
    std::string Content((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    if (In.bad())
        throw EToolError(FileName + ": cannot read: " + std::strerror(errno));
    return Content;
}

// Writes beside the target and renames, so a failed run never leaves a
// half-written file where a build expects a whole one.
void WriteFileAtomically(const std::string& FileName, std::string_view Content)
{
    std::string Temporary = FileName + ".tmp";
    {
        std::ofstream Out(Temporary, std::ios::binary | std::ios::trunc);
        if (!Out)
            throw EToolError(Temporary + ": cannot create: " + std::strerror(errno));
        Out.write(Content.data(), static_cast<std::streamsize>(Content.size()));
        Out.close();
        if (!Out) {
            std::error_code Ignored;
            std::filesystem::remove(Temporary, Ignored);
            throw EToolError(Temporary + ": cannot write");
        }
    }
    std::error_code Error;
    std::filesystem::rename(Temporary, FileName, Error);
    if (Error) {
        std::error_code Ignored;
        std::filesystem::remove(Temporary, Ignored);
        throw EToolError(FileName + ": cannot replace: " + Error.message());
    }
}

int Usage()
{
    std::cerr << "usage: formconv text-to-binary IN OUT\n"
                 "       formconv binary-to-text IN [OUT]\n";
    return 2;
}

void TextToBinary(const std::string& In, const std::string& Out)
{
    std::string Text = ReadFile(In);
    std::vector<std::uint8_t> Bytes;
    try {
        Bytes = WriteFormBinary(ParseFormText(Text, In));
    } catch (const EWriteError& Error) {
        throw EToolError(In + ": " + Error.Message());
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
            TextToBinary(Args[1], Args[2]);
        else if ((Args.size() == 2 || Args.size() == 3) && Args[0] == "binary-to-text")
            BinaryToText(Args[1], Args.size() == 3 ? &Args[2] : nullptr);
        else
            return Usage();
    } catch (const Exception& Error) {
        std::cerr << "formconv: " << Error.Message() << '\n';
        return 1;
    } catch (const std::exception& Error) {
        std::cerr << "formconv: " << Error.what() << '\n';
        return 1;
    }
    return 0;
}
