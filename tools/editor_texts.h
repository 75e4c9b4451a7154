#pragma once

// The editor's texts in its window (code page 437), in the interface's
// language.
namespace nuvrabook::texts {

inline constexpr const char* kEditingPage = "Pagina ";
inline constexpr const char* kEditingBackground = "Sfondo ";
inline constexpr const char* kBookNotMade = "Il libro non si pu\x95 comporre:\n%s";
inline constexpr const char* kSaveFailed =
    "Il salvataggio non \x8a riuscito:\n%s\n\nI file di prima sono intatti.";
inline constexpr const char* kRenameTitle = "Nuovo nome della pagina:";
inline constexpr const char* kBadPageName =
    "\"%s\" non va bene: da 1 a 8 lettere, cifre o _-$~!#&@, e non gi\x85 usato nel libro.";
inline constexpr const char* kChoosePicture = "Scegli la figura:";
inline constexpr const char* kNoPictures = "Nella cartella del libro non ci sono figure (.pcx).";

}  // namespace nuvrabook::texts
