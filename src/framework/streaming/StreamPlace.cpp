#include "framework/streaming/StreamPlace.h"

#include <utility>

namespace Framework {

TObjectPlace::TObjectPlace(TStreamPlace& Place, std::string_view ClassName, std::string_view Name)
    : FPlace(Place), FOuter(std::move(Place))
{
    // An unnamed object goes by its class, as the text syntax would write it.
    FPlace.Object = Name.empty() ? ": " + std::string(ClassName) : std::string(Name);
    FPlace.Property.clear();
}

TObjectPlace::~TObjectPlace()
{
    FPlace = std::move(FOuter);
}

TPropertyPlace::TPropertyPlace(TStreamPlace& Place, std::string Path)
    : FPlace(Place), FOuter(std::exchange(Place.Property, std::move(Path)))
{
}

TPropertyPlace::~TPropertyPlace()
{
    FPlace.Property = std::move(FOuter);
}

} // namespace Framework
