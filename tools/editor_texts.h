/*
 * Holds the Italian wording the editor displays, as constant byte strings with no logic of their
 * own. Messages come first, then dialog labels, then menu entries. Accented letters are written as
 * hex escapes because the bytes must be code page 437, whatever encoding the source is saved in:
 * \x85 is à, \x8a is è, \x95 is ò and \x97 is ù. Being inline, each constant is one object shared
 * by all sources that include the header.
 */
#pragma once

// The editor's texts in its window (code page 437), in the interface's
// language: shown through pc::translate, like the libraries' texts.
namespace nuvrabook::texts {

// The trailing space separates the label from whatever is put after it, so keep it when rewording.
inline constexpr const char* kEditingPage = "Pagina ";
inline constexpr const char* kEditingBackground = "Sfondo ";
// A hex escape takes in every hex digit that follows. Here a space ends \x95, but a letter from a
// to f right after it would be read as part of the number; split the literal there.
inline constexpr const char* kBookNotMade = "Il libro non si pu\x95 comporre:\n%s";
// The closing sentence promises that the earlier files are intact, so this text suits only
// failures that leave them so. replaceFileWhole works that way for one file, writing under a
// temporary name before it replaces the target.
inline constexpr const char* kSaveFailed =
    "Il salvataggio non \x8a riuscito:\n%s\n\nI file di prima sono intatti.";
inline constexpr const char* kSaveBeforeClosing =
    "Le modifiche al libro non sono salvate.\nSalvarle prima di uscire?";
inline constexpr const char* kRenameTitle = "Nuovo nome della pagina:";
// The page name rule is spelled out in the text, so a change to the accepted length or characters
// has to be made here too. The ~ is one of the allowed characters, not a menu mark.
inline constexpr const char* kBadPageName =
    "\"%s\" non va bene: da 1 a 8 lettere, cifre o _-$~!#&@, e non gi\x85 usato nel libro.";
inline constexpr const char* kChoosePicture = "Scegli la figura:";
inline constexpr const char* kFromFile = "Da file";
inline constexpr const char* kPictureFile = "File PNG o PPM da portare nel libro:";
inline constexpr const char* kPictureNotRead = "La figura non si legge:\n%s";
inline constexpr const char* kPictureNameTaken =
    "Nella cartella c'\x8a gi\x85 una figura \"%s\": rinomina il file.";

inline constexpr const char* kPaletteTitle = "Colore: clic su colore, sfondo e trama";
inline constexpr const char* kPaletteColor = "Colore";
inline constexpr const char* kPaletteBack = "Sfondo";
inline constexpr const char* kHotWordMessage = "Messaggio della parola calda:";
inline constexpr const char* kFieldName = "Nome";
inline constexpr const char* kFieldPlace = "Posto x,y";
// "l,a" is larghezza, altezza: width first, then height, in one field.
inline constexpr const char* kFieldSize = "Misura l,a";
inline constexpr const char* kFieldFill = "Riempimento";
inline constexpr const char* kFieldBorder = "Bordo";
inline constexpr const char* kFieldBorderWidth = "Spessore bordo";
inline constexpr const char* kFieldShadow = "Ombra";
inline constexpr const char* kFieldShadowSize = "Misura ombra";
inline constexpr const char* kFieldStyle = "Stile (A-E)";
inline constexpr const char* kFieldText = "Testo";
inline constexpr const char* kFieldHot = "Parole marcate";
inline constexpr const char* kFieldHotBack = "Dietro le parole";
inline constexpr const char* kFieldMarginH = "Margine orizz.";
inline constexpr const char* kFieldMarginV = "Margine vert.";
inline constexpr const char* kFieldPicture = "Figura";
inline constexpr const char* kFieldAlign = "Allineamento";
inline constexpr const char* kAlignLeft = "Sin.";
inline constexpr const char* kAlignCentre = "Centro";
inline constexpr const char* kAlignRight = "Des.";
inline constexpr const char* kFieldFont = "Carattere";
inline constexpr const char* kFieldHidden = "Nascosto all'inizio";
inline constexpr const char* kFieldPageName = "Nome pagina";
inline constexpr const char* kFieldBackground = "Sfondo pagina";
inline constexpr const char* kFieldGreyed = "Comandi spenti su questa carta:";
// The greyed letters, each with the reader's command it greys.
inline constexpr const char* kGreyedFirst = "I  Indice";
inline constexpr const char* kGreyedPrev = "P  Pagina precedente";
inline constexpr const char* kGreyedNext = "N  Pagina successiva";
inline constexpr const char* kGreyedReturn = "B  Chiudi inserto";
inline constexpr const char* kGreyedHelp = "R  Aiuto";
inline constexpr const char* kGreyedReqBack = "H  Ritorna sui passi";
inline constexpr const char* kNoProblems = "Nessun problema.";
inline constexpr const char* kScriptOf = "Script di %s";
inline constexpr const char* kNoBackground = "La pagina non ha sfondo.";

inline constexpr const char* kEditMenu = "~Modifica";
inline constexpr const char* kPageMenu = "Pa~gina";
// A tab parts the label from its key, and ~ precedes the marked letter. Down to kMenuClose no
// marked letter repeats, which is why Salva marks its l: s belongs to Script.
inline constexpr const char* kMenuUndo = "~Annulla\tCtrl+Z";
inline constexpr const char* kMenuRedo = "~Ripeti\tCtrl+Y";
inline constexpr const char* kMenuProperties = "~Propriet\x85\tInvio";
inline constexpr const char* kMenuText = "~Testo\tF3";
inline constexpr const char* kMenuScript = "~Script\tF4";
inline constexpr const char* kMenuNewRect = "Nuovo rettan~golo\tCtrl+R";
inline constexpr const char* kMenuNewOval = "Nuovo ~ovale\tCtrl+O";
inline constexpr const char* kMenuNewPicture = "Nuova ~figura\tCtrl+P";
inline constexpr const char* kMenuDuplicate = "~Duplica\tCtrl+D";
inline constexpr const char* kMenuDelete = "~Elimina\tCanc";
inline constexpr const char* kMenuForward = "Porta a~vanti\tCtrl+F";
inline constexpr const char* kMenuBack = "Porta ~indietro\tCtrl+B";
inline constexpr const char* kMenuSave = "Sa~lva\tCtrl+S";
inline constexpr const char* kMenuClose = "~Chiudi\tAlt+X";
// The marked letters start afresh here and again do not repeat down to kMenuRead. The keys differ
// from those above as well, so a new shortcut must be checked against both groups.
inline constexpr const char* kMenuNextPage = "Pagina ~successiva\tPgGi\x97";
inline constexpr const char* kMenuPrevPage = "Pagina ~precedente\tPgSu";
inline constexpr const char* kMenuNewPage = "~Nuova pagina\tCtrl+N";
inline constexpr const char* kMenuNewEmptyPage = "Nuova pagina senza s~fondo\tCtrl+E";
inline constexpr const char* kMenuRenamePage = "~Rinomina\tF2";
inline constexpr const char* kMenuDeletePage = "~Elimina pagina\tCtrl+K";
inline constexpr const char* kMenuPageLater = "Sposta ~avanti\tCtrl+PgGi\x97";
inline constexpr const char* kMenuPageEarlier = "Sposta ~indietro\tCtrl+PgSu";
inline constexpr const char* kMenuBackground = "~Modifica sfondo o pagina\tF6";
inline constexpr const char* kMenuRead = "~Leggi da qui\tF5";

}  // namespace nuvrabook::texts
