#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Framework {

// A list of text lines. The text of a list is every line followed by CR LF,
// so an empty list has empty text and one empty line reads as "\r\n".
class TStrings {
public:
    virtual ~TStrings() = default;

    virtual int Count() const = 0;
    virtual std::string Get(int Index) const = 0;
    virtual void Clear() = 0;
    // Appends Line after the last line and returns its index.
    virtual int Add(std::string_view Line) = 0;

    std::string operator[](int Index) const { return Get(Index); }

    virtual std::string Text() const;
    // Replaces every line; CR LF, LF and a lone CR all end a line, and a
    // final line break does not start another line.
    virtual void SetText(std::string_view Text);

    std::vector<std::string> ToVector() const;

    static std::vector<std::string> SplitLines(std::string_view Text);

protected:
    void CheckIndex(int Index) const;
};

// The in-memory line list.
class TStringList : public TStrings {
public:
    TStringList() = default;
    TStringList(std::initializer_list<std::string_view> Lines);

    int Count() const override { return static_cast<int>(FLines.size()); }
    std::string Get(int Index) const override;
    void Clear() override { FLines.clear(); }
    int Add(std::string_view Line) override;

private:
    std::vector<std::string> FLines;
};

} // namespace Framework
