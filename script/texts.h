#pragma once

// The script engine's texts a person sees, one constant each, with its printf
// format where it has one.
namespace nuvra::texts {

// A message nobody handles: the text, then the command word.
inline constexpr const char* kUnknownCommandFormat = "%s:\n\n <%s>";
inline constexpr const char* kUnknownCommand = "Comando non riconosciuto";
inline constexpr const char* kNoMemoryForMessage = "Memoria insufficiente";
inline constexpr const char* kDeliveryTooDeep = "Spazio insufficiente nello stack della CPU ";

}  // namespace nuvra::texts
