#pragma once

#include <string>
#include <string_view>

namespace Framework {

// Where a reader or a writer is in the tree, for the one message it fails
// with: the object, and the property inside it, dotted through nested
// properties and collection items ("Font.Height", "Items[2].Caption").
struct TStreamPlace {
    std::string Object;
    std::string Property;
};

// Inside an object for as long as it lives, at none of its properties yet;
// the enclosing place comes back after, however the object is left.
class TObjectPlace {
public:
    TObjectPlace(TStreamPlace& Place, std::string_view ClassName, std::string_view Name);
    ~TObjectPlace();
    TObjectPlace(const TObjectPlace&) = delete;
    TObjectPlace& operator=(const TObjectPlace&) = delete;

private:
    TStreamPlace& FPlace;
    TStreamPlace FOuter;
};

// Inside a property or a collection item, given by its whole path.
class TPropertyPlace {
public:
    TPropertyPlace(TStreamPlace& Place, std::string Path);
    ~TPropertyPlace();
    TPropertyPlace(const TPropertyPlace&) = delete;
    TPropertyPlace& operator=(const TPropertyPlace&) = delete;

private:
    TStreamPlace& FPlace;
    std::string FOuter;
};

} // namespace Framework
