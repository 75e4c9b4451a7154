#pragma once

// The reader's texts a person sees, one constant each, with its printf format
// where it has one. Code page 437.
namespace nuvra::texts {

// The entry point, on standard output.
inline constexpr const char* kUsage =
    "\nUso: Nuvra [/c] [/?] [<libro>]\n\n"
    "  /c       Utilizza VGA colore anche se non rilevata\n"
    "  /?       Mostra queste linee di aiuto\n"
    "  <libro>  Nome o pathname completo del libro da leggere\n";
inline constexpr const char* kBadOption = "\n- Opzione non valida: %s\n%s";  // then the usage
inline constexpr const char* kNoVga = "\n- E' richiesta una scheda video VGA o compatibile \n";
inline constexpr const char* kMemoryShort =
    "\n- Non c'\x8a abbastanza memoria, servono almeno altri %ld byte.\n";

// Opening a book.
inline constexpr const char* kBookNotFound = "Non trovo il libro \"%s\"";
inline constexpr const char* kNotABook = "\"%s\" non \x8a un libro valido per Nuvra";
inline constexpr const char* kBookUnreadable =
    "Il libro \"%s\" \x8a illeggibile (oppure il suo nome \x8a stato cambiato).";
inline constexpr const char* kBookTooNew =
    "Nuvra %s non pu\x95 leggere questo libro\n\nSi richiede Nuvra versione %d.%d o successiva.";
inline constexpr const char* kNoPages = "Il libro \x8a senza pagine";
inline constexpr const char* kBadGlobal = "Il file globale non \x8a valido";
inline constexpr const char* kChooseBook = "Scegli il libro da leggere:";

// A name after what went wrong with it.
inline constexpr const char* kNamedFormat = "%s:\n\n \"%s\"";
inline constexpr const char* kPageNotFound = "Pagina non trovata";
inline constexpr const char* kPageInvalid = "Pagina non valida";
inline constexpr const char* kBackgroundInvalid = "Sfondo non valido";
inline constexpr const char* kProgramNotFound = "Programma non trovato";
inline constexpr const char* kNoMemoryToRun = "Memoria insufficiente per eseguire";
inline constexpr const char* kCannotRun = "Impossibile eseguire";

// Navigation that cannot be done.
inline constexpr const char* kStackFull = "Gosub non eseguibile: stack pieno";
inline constexpr const char* kStackEmpty = "Return non eseguibile: stack vuoto";
inline constexpr const char* kTrailEmpty = "GoBack non eseguibile: trail vuoto";

// The reading record.
inline constexpr const char* kRecordFailed =
    "Non \x8a stato possibile registrare la lettura corrente";
inline constexpr const char* kRecordOtherBook =
    "La lettura \"%s\" non appartiene a questo libro \"%s\" ma al libro \"%s\".";
inline constexpr const char* kResumeFailed = "Non \x8a stato possibile riprendere l'ultima lettura";

// Waits answered wrong ("@onKeyErr", "@inStrErr").
inline constexpr const char* kOnKeyHelp =
    "* Batti il tasto richiesto\n\nPer rispondere automaticamente,\ntieni premuto Shift mentre "
    "batti Invio.\n\n(prima, batti Invio per uscire da qui)";
inline constexpr const char* kInStringHelp =
    "* Scrivi esattamente quanto richiesto, inclusi eventuali spazi (puoi correggere con "
    "Backspace).\n\nPer rispondere automaticamente,\ntieni premuto Shift mentre batti "
    "Invio.\n(prima, batti Invio per uscire da qui)";

// "run": the question before the first run of a program, followed by the
// program and its arguments; the question comes first, so that a long
// command line cut at the bottom of the box never hides it.
inline constexpr const char* kRunQuestion =
    "Il libro vuole eseguire un programma. Lo permetti?\n\n";

// The menus. The shortcut texts of the previous and the next page are the
// characters 8 and 9, which the interface font draws as a left and a right
// arrow.
inline constexpr const char* kFileMenu = "~File";
inline constexpr const char* kAboutItem = "~Informazioni su Nuvra";
inline constexpr const char* kOpenBookItem = "~Apri nuovo libro";
inline constexpr const char* kRestartItem = "Ricomincia Lettura dall'Inizio";
inline constexpr const char* kResumeItem = "~Riprendi Ultima Lettura\tF3";
inline constexpr const char* kExitItem = "~Esci\tAlt-F4";
inline constexpr const char* kGoMenu = "~Vai";
inline constexpr const char* kGoFirstItem = "~Indice\tHome";
inline constexpr const char* kGoPrevItem = "~Pagina Precedente\t\b";
inline constexpr const char* kGoNextItem = "~Pagina Successiva\t\t";
inline constexpr const char* kReturnItem = "~Chiudi Inserto\tEsc";
inline constexpr const char* kHelpItem = "~Aiuto\tF1";
inline constexpr const char* kReqBackItem = "~Ritorna sui tuoi passi\tPgUp/PgSu";
inline constexpr const char* kProceedItem = "Procedi\tInvio";

// The About box: its title, version, two lines about the program and, on its
// second page, two of credits.
inline constexpr const char* kAboutTitle = "Nuvra";
inline constexpr const char* kAboutVersion = "Versione %s";
inline constexpr const char* kAboutOk = "Ok";
inline constexpr const char* kAboutWhat = "Lettore di libri ipertestuali grafici";
inline constexpr const char* kAboutCopyright =
    "Copyright (c) 2026 gli sviluppatori di Nuvra\nLicenza MIT";
inline constexpr const char* kAboutAuthors =
    "Nuvra \x8a scritto dagli sviluppatori di Nuvra ed \x8a software libero: "
    "lo puoi usare, copiare e modificare secondo la licenza MIT.";
inline constexpr const char* kAboutFonts =
    "Caratteri: Adobe Helvetica (xfonts-75dpi, Adobe Systems e Digital Equipment "
    "Corporation) e Terminus Font (licenza SIL OFL 1.1); icone e logo disegnati per Nuvra.";

}  // namespace nuvra::texts
