#include "random_books.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <utility>

#include "reader/book.h"
#include "support/book_writer.h"

namespace random_reading {
namespace {

namespace fs = std::filesystem;

// Members as "base.ext" -> text with LF line ends; written with CR LF.
using Members = std::map<std::string, std::string>;

std::string withCrLf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

std::string repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i)
    out += piece;
  return out;
}

const std::string kVersion{1, 0, 2, 2};

// Page changes asked for, and "quit", from the handlers of pages and
// backgrounds being left; a book script that offers to resume.
Members closingBook() {
  return {
      {"chiude.pgx", "porta k1\nstanza k1\ncortile k2\nuscita\nhelp k1\n"},
      {"chiude.glb", R"("Chiudere e ripartire
::@closePage
:sound 300 5
::@canResume
:showMsg "Una lettura lasciata a meta'" "la riprendo"
:resumeLast
)"},
      {"porta.crd", R"(=
::@closePage
:showMsg "la porta si chiude"
:go cortile
-R "avanti @20,20 D150,40
"Alla stanza
:go stanza
-R "dentro @200,20 D150,40
"Inserto
:gosub help
-R "fuori @380,20 D150,40
"Uscita
:go uscita
)"},
      {"stanza.crd", R"(=
::@closePage
:gosub uscita
::@openPage
:timer 300 via
::via
:goBack
-R "torna @20,20 D150,40
"Indietro
:goBack
-R "ritorno @200,20 D150,40
"Chiudi l'inserto
:return
-R "ancora @380,20 D150,40
"Ancora
:reqBack
)"},
      {"cortile.crd", R"(=
::@openPage
:send nessuno ciao
-R "torna @20,20 D150,40
"Porta
:go porta
-R "sali @200,20 D150,40
"Inserto
:gosub help
)"},
      {"k1.crd", R"(=
::@closeBkg
:go uscita
::@openBkg
:timer 100 sfondo
::sfondo
:showMsg "lo sfondo si apre"
-R "logo @500,300 D100,40
"k1
)"},
      {"k2.crd", R"(=
::@closeBkg
:showMsg "il cortile si chiude"
:quit
)"},
      {"uscita.crd", R"(=
::@openPage
:fwd avanti
::avanti
:goFirst
-R "esci @20,20 D150,40
"Esci
:quit
-R "prima @200,20 D150,40
"Indice
:goFirst
)"},
      {"help.crd", R"(=GIPNR
::@closePage
:return
-R "torna @20,20 D150,40
"Torna
:return
)"},
  };
}

// Pages that call each other without end, gosubs that fill the stack,
// targets that are no pages and steps that leave no trail.
Members loopingBook() {
  return {
      {"cicli.pgx", "uno\ndue\ntre\nquattro\ncinque\nsei\n"},
      {"cicli.glb", "\"Cicli\n::goUp\n:goBack\n"},
      {"uno.crd", R"(=
-R "sotto @10,10 D120,40
"gosub due
:gosub due
-R "giro @140,10 D120,40
"go quattro
:go quattro
-R "nulla @270,10 D120,40
"go nessuna
:go nessuna
-R "senza @400,10 D120,40
"go tre 0
:go tre 0
-R "ritorno @10,60 D120,40
"return
:return
-R "se @140,60 D120,40
"gosub uno
:gosub uno
-R "aiuto @270,60 D120,40
"help
:help
-R "eco @400,60 D120,40
"send
:send eco ping
::ping
:send sotto ping
-R "dietro @10,110 D120,40
"goBack
:goBack
-R "sei @140,110 D120,40
"gosub sei 0
:gosub sei 0
)"},
      {"due.crd", "=\n::@openPage\n:gosub tre\n"},
      {"tre.crd", "=\n::@openPage\n:gosub due\n"},
      {"quattro.crd", "=\n::@openPage\n:go cinque\n"},
      {"cinque.crd", "=\n::@openPage\n:go quattro\n"},
      {"sei.crd", R"(=
::@openPage
:timer 200 torna
::torna
:return
-R "ancora @10,10 D120,40
"gosub sei
:gosub sei
)"},
  };
}

// Timers that re-arm every tick, blinkers on shown, hidden and missing
// objects, waits started by timers, a program to run.
Members timerBook() {
  return {
      {"tempi.pgx", "orologio s1\nsveglia s1\nlampi\n"},
      {"tempi.glb", "\"Tempi\n"},
      {"s1.crd", R"(=
::@openBkg
:timer 1 tic
::tic
:timer 1 tic
-R "fondo @500,300 D100,40
"s1
:blink fondo 80 80
)"},
      {"orologio.crd", R"(=
::@openPage
:timer 500 uno
:timer 500 uno
:timer 54 due
:timer 55 tre
:blink lancetta 100 100
:blink nessuno 100 100
::uno
:sound 500 10
:timer 700 uno
::due
:hide lancetta
::tre
:show lancetta
:timer 2000 quattro
::quattro
:goNext
-O "lancetta @100,100 D80,80 AE
-R "ferma @300,100 D100,40
"ferma
:timer 0
:blink lancetta 0
-R "avviso @300,160 D100,40
"avviso
:timer 10 messaggio
::messaggio
:showMsg "dal timer"
)"},
      {"sveglia.crd", R"(=
::@openPage
:timer 300 chiedi
::chiedi
:onKey #s fatto
::fatto
:timer 100 chiedi2
::chiedi2
:inString campo Roma bene
::bene
:fwd goBack
-R "campo @20,20 D200,40 AF
-R "programma @20,100 D200,40
"run
:run programma uno "due e tre"
-R "ritardo @240,100 D200,40
"delay
:delay 200
:sound 10 300
:delay
)"},
      {"lampi.crd", R"(=
::@openPage
:blink a 60 60
:blink b 1 1
:timer 32767 goFirst
-R "a @10,10 D50,50 AB
-R "b @70,10 D50,50 AC I
-R "nascondi @140,10 D100,40
"nascondi
:hide a
:hide b
:move a +5 +5
-R "mostra @260,10 D100,40
"mostra
:show b
:move a 10 10
:blink b 0
)"},
  };
}

// Long texts full of hot words, a long message, long answers to wait for,
// a card record that moves and hides the page, hot words where no text is
// drawn and objects off the card.
Members textBook() {
  const std::string hot =
      R"(una \:go scheda\parola\.\ e \:go ovali\un'altra\.\ e \:_nulla\niente\.\ )";
  return {
      {"testi.pgx", "lunga\nscheda f\nnascosta f\novali f\n"},
      {"testi.glb", "\"Testi\n::_nulla\n:showMsg " + repeat(std::string(200, 'm') + " ", 6) + "\n"},
      {"lunga.crd", "=\n::@openPage\n:onKey x4800 su\n::su\n:inString testo " +
                        std::string(255, 'r') + " fatto\n::fatto\n:showMsg fatto\n" +
                        "-R \"testo @0,0 D600,340 HM\n" + repeat("\"" + repeat(hot, 3) + "\n", 24)},
      {"scheda.crd", R"(=@100,50 D300,200 AB
-R "dentro @10,10 D100,40
"dentro
:showMsg "dentro"
-R "fuori @400,300 D100,40
"fuori
:showMsg "fuori"
)"},
      {"nascosta.crd", R"(=I AE GN
-R "sotto @10,10 D100,40
"sotto
:show sotto
)"},
      {"ovali.crd", R"(=
-O "ovale @20,20 D200,100 AE
"\:go lunga\lunga\.\ \:go scheda\scheda\.\
-P "foto @250,20 D100,100 'nulla
"\:go lunga\foto\.\
-R "celato @20,150 D200,60 I
"\:go lunga\nascosto\.\
-R "lontano @700,500 D100,40
"\:go lunga\lontano\.\
-R "vicino @20,230 D200,60
"\:go scheda\vicino\.\ e \:nonesiste\niente\.\
:inString nessuno abc fatto
)"},
      {"f.crd", R"(=AH3P
-R "barra @0,300 D608,48 AE
"\:goFirst\inizio\.\ \:goNext\avanti\.\
)"},
  };
}

// Members that are missing or do not load: a background and a picture that
// are not there, a page without a card, invalid cards, a page listed twice.
Members missingBook() {
  return {
      {"manca.pgx", "prima fondo\nvuota\nrotta fondo2\ndoppia\ndoppia\nhelp\n"},
      {"manca.glb", "\"Manca\n"},
      {"prima.crd", R"(=
-P "foto @10,10 'assente
:showMsg "foto"
-R "a @200,10 D100,40
"rotta
:go rotta
-R "b @320,10 D100,40
"vuota
:go vuota
)"},
      {"rotta.crd", "=\n-R \"x @0,0 D50,50\n\"x\n#garbage\n"},
      {"fondo2.crd", "-X niente\n"},
      {"doppia.crd", "=\n::@openPage\n:goNext\n"},
      {"help.crd", "=\n-R \"torna @20,20 D100,40\n\"torna\n:return\n"},
  };
}

bool writeBook(const fs::path& path, const Members& members) {
  nuvra::BookWriter w;
  const std::string book = path.stem().string();
  bool ok = w.addMember(book, ".ver", kVersion);
  for (const auto& [name, text] : members) {
    const size_t dot = name.find('.');
    ok = ok && w.addMember(name.substr(0, dot), name.substr(dot), withCrLf(text));
  }
  return ok && w.write(path.string());
}

bool writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  return out.good();
}

}  // namespace

bool fillShelf(const std::string& folder, const std::string& demoBook, Shelf& shelf) {
  const fs::path dir(folder);
  shelf.folder = folder;
  std::error_code error;
  fs::copy_file(demoBook, dir / "demo.nvb", fs::copy_options::overwrite_existing, error);
  bool ok = !error;
  const std::pair<const char*, Members> books[] = {
      {"chiude.nvb", closingBook()}, {"cicli.nvb", loopingBook()}, {"tempi.nvb", timerBook()},
      {"testi.nvb", textBook()},     {"manca.nvb", missingBook()},
  };
  shelf.books = {"demo.nvb"};
  for (const auto& [name, members] : books) {
    ok = ok && writeBook(dir / name, members);
    shelf.books.push_back(name);
  }
  // No books: bytes of nothing, and nothing at all.
  ok = ok && writeFile(dir / "rotto.nvb", "\x1a\xff\xff\xff\x7fNVB");
  ok = ok && writeFile(dir / "vuoto.nvb", "");
  // Records that do not fit: another book's, and one naming pages that are
  // not there with a stack count past anything.
  ok = ok && writeFile(dir / "Manca.ilr", "Altro\r\nqualcosa\r\n99999\r\n");
  ok = ok && writeFile(dir / "Chiude.ilr", "Chiude\r\nnessuna\r\n3\r\nporta\r\nx\r\n");
  shelf.others = {"rotto.nvb", "vuoto.nvb", "assente.nvb"};
  return ok;
}

std::string strayFile(const Shelf& shelf) {
  std::set<std::string> expected = {"rotto.nvb", "vuoto.nvb"};
  for (const std::string& book : shelf.books) {
    expected.insert(book);
    expected.insert(std::string(nuvra::bookNameOf(book).view()) + ".ilr");
  }
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(shelf.folder, error)) {
    const std::string name = entry.path().filename().string();
    if (!expected.contains(name)) return name;
  }
  return {};
}

}  // namespace random_reading
