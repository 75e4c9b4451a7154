#pragma once

// The widgets' texts a person sees, one constant each, with its printf format
// where it has one. Code page 437.
namespace rqm::texts {

inline constexpr const char* kOk = "Ok";
inline constexpr const char* kCancel = "Annulla";
inline constexpr const char* kNo = "No";
inline constexpr const char* kYes = "S\x8D";  // "Sì"
inline constexpr const char* kDrive = "Drive";

inline constexpr const char* kDriveNotAnswering = "Il drive %c: non risponde.";
inline constexpr const char* kDriveMissing = "Il drive %c: non esiste.";
inline constexpr const char* kDirectoryMissing = "La directory \"%s\" non esiste.";
inline constexpr const char* kFileListTooLong =
    "Memoria insufficiente per la lista dei file.\n"
    "Scrivere direttamente il nome del file desiderato";

}  // namespace rqm::texts
