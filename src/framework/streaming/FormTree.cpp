/*
 * Gives the word that messages use for the kind of value a form value holds. The variant is
 * visited with one compile-time branch per alternative, and floats take their word from the kind
 * table, so a Single and a Date are told apart.
 */
#include "framework/streaming/FormTree.h"

#include <type_traits>

#include "framework/streaming/FloatKinds.h"

namespace Framework {

const char* ValueKindName(const TFormValue& Value)
{
    // The result points to static text, so the caller frees nothing. The float branch returns the
    // data of a string_view, which ends in a NUL because the table's KindName entries are string
    // literals; a new row must keep to that.
    return std::visit(
        [](const auto& V) -> const char* {
            using T = std::decay_t<decltype(V)>;
            if constexpr (std::is_same_v<T, std::int64_t>)
                return "integer";
            else if constexpr (std::is_same_v<T, bool>)
                return "boolean";
            else if constexpr (std::is_same_v<T, std::string>)
                return "string";
            else if constexpr (std::is_same_v<T, TIdent>)
                return "identifier";
            else if constexpr (std::is_same_v<T, TFloatValue>)
                return FloatKindInfo(V.Kind).KindName.data();
            else if constexpr (std::is_same_v<T, TCurrencyValue>)
                return "currency";
            else if constexpr (std::is_same_v<T, TSetValue>)
                return "set";
            else if constexpr (std::is_same_v<T, TBinaryValue>)
                return "binary data";
            else if constexpr (std::is_same_v<T, TNilValue>)
                return "nil";
            else if constexpr (std::is_same_v<T, TListValue>)
                return "list";
            else if constexpr (std::is_same_v<T, TCollectionValue>)
                return "collection";
            else
                static_assert(UnhandledValueKind<T>);
        },
        Value.V);
}

} // namespace Framework
