#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Exception.h"
#include "framework/streaming/FormTree.h"

namespace Framework {

// A binary form stream broke a rule. The message says what was expected,
// at which byte offset, and the object and property being read.
class EReadError : public Exception {
public:
    EReadError(std::string Message, std::size_t Offset) : Exception(std::move(Message)), FOffset(Offset) {}
    std::size_t Offset() const noexcept { return FOffset; }

private:
    std::size_t FOffset;
};

// A text form definition broke the syntax. The message reads
// "FILE:LINE:COLUMN: error: expected WHAT, found WHAT", as editors expect.
class EParserError : public Exception {
public:
    EParserError(std::string Message, int Line, int Column)
        : Exception(std::move(Message)), FLine(Line), FColumn(Column) {}
    int Line() const noexcept { return FLine; }
    int Column() const noexcept { return FColumn; }

private:
    int FLine;
    int FColumn;
};

// A tree cannot be written: a name is too long or not an identifier, a text
// is not UTF-8, a float does not fit its kind, ... The message names the
// object and property.
class EWriteError : public Exception {
public:
    using Exception::Exception;
};

inline constexpr std::string_view FormSignature = "TPF0";

// Binary stream -> tree. Trusts nothing: every length, tag and nesting level
// is checked; trailing bytes after the root object are an error.
TFormObject ReadFormBinary(std::span<const std::uint8_t> Bytes);

// Tree -> binary stream, with the smallest integer tag and the narrowest
// string tag that hold each value. Throws EWriteError for a tree no stream
// can hold.
std::vector<std::uint8_t> WriteFormBinary(const TFormObject& Root);

// Text syntax -> tree. FileName is only used in messages.
TFormObject ParseFormText(std::string_view Text, std::string_view FileName);

// Tree -> text syntax, two spaces of indent per level. Throws EWriteError
// for a tree the syntax cannot spell.
std::string WriteFormText(const TFormObject& Root);

} // namespace Framework
