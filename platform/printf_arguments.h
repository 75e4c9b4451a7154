#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pc {

// The arguments a printf format takes, in order, one word each ("int",
// "long", "unsigned", "string", "char" ...), so that two formats can be held
// against each other: a translated format must take exactly the arguments of
// its source. Nothing for a format that is not well formed, that numbers its
// arguments ("%1$s") or that writes through one ("%n").
std::optional<std::string> printfArguments(std::string_view format);

}  // namespace pc
