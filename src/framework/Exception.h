#pragma once

#include <exception>
#include <string>

namespace Framework {

// The root of the framework's exception hierarchy. Anything derived from it
// is shown to the user in the standard error box; other thrown objects are
// reported as a generic application error.
class Exception : public std::exception {
public:
    explicit Exception(std::string Message) : FMessage(std::move(Message)) {}

    const std::string& Message() const noexcept { return FMessage; }
    const char* what() const noexcept override { return FMessage.c_str(); }

private:
    std::string FMessage;
};

// The silent exception: it unwinds like any other but is never shown.
class EAbort : public Exception {
public:
    EAbort() : Exception("Operation aborted") {}
};

// A format string or its arguments do not match.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A line index outside a line list.
class EStringListError : public Exception {
public:
    using Exception::Exception;
};

} // namespace Framework
