#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

// Builds binary form streams byte by byte, so a test spells out exactly
// what a foreign writer would have produced.
class TStreamBytes {
public:
    TStreamBytes& Raw(std::initializer_list<int> Bytes)
    {
        for (int Byte : Bytes)
            FBytes.push_back(static_cast<std::uint8_t>(Byte));
        return *this;
    }
    TStreamBytes& Text(std::string_view Text)
    {
        FBytes.insert(FBytes.end(), Text.begin(), Text.end());
        return *this;
    }
    TStreamBytes& Short(std::string_view Text)
    {
        FBytes.push_back(static_cast<std::uint8_t>(Text.size()));
        return this->Text(Text);
    }
    TStreamBytes& U16(std::uint32_t Value) { return Le(Value, 2); }
    TStreamBytes& U32(std::uint64_t Value) { return Le(Value, 4); }
    TStreamBytes& Signature() { return Text("TPF0"); }
    // A property name followed by a value tag.
    TStreamBytes& Property(std::string_view Name, int Tag)
    {
        Short(Name);
        return Raw({Tag});
    }

    std::size_t Size() const { return FBytes.size(); }
    const std::vector<std::uint8_t>& Bytes() const { return FBytes; }
    operator std::span<const std::uint8_t>() const { return FBytes; }

private:
    std::vector<std::uint8_t> FBytes;

    TStreamBytes& Le(std::uint64_t Value, int Size)
    {
        for (int I = 0; I < Size; ++I)
            FBytes.push_back(static_cast<std::uint8_t>(Value >> (8 * I)));
        return *this;
    }
};
