#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace nuvra {

class Reader;

// The start-up checks of the entry point: command line, adapter and memory.

inline constexpr uint32_t kRequiredFreeMemory = 300000;
// The window system: the 640 x 480 16-colour device and the memory it asks for.
inline constexpr int16_t kReaderDevice = 1;
inline constexpr int32_t kWindowSystemMemory = 250000;
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;

struct CommandLine {
  bool forceColor = false;          // "/c": VGA colour even without a detected VGA
  bool failed = false;              // a bad option or "/?": do not start
  std::optional<std::string> book;  // the last argument that is not an option
};

// Examines every argument after the program name, printing the usage text for
// "/?" and a message for each option it does not know.
CommandLine readCommandLine(int argc, const char* const argv[]);

// What the checks need from the machine; the defaults ask the emulated PC.
struct StartProbes {
  std::function<bool()> vgaPresent;
  std::function<uint32_t()> freeMemory;
};
StartProbes machineProbes();

// The run after the checks passed: machine state, window system, palette,
// colour scheme and the Reader with the book (or none).
using ReaderSession = std::function<void(const std::optional<std::string>& book)>;
void runReaderSession(const std::optional<std::string>& book);
// The same with the Reader (or a view built on it) that makeReader gives.
void runApplicationSession(const std::function<Reader*()>& makeReader);

// The whole entry point between saving and restoring the drive and directory;
// returns the exit status.
int runNuvra(int argc, const char* const argv[], const StartProbes& probes = machineProbes(),
             const ReaderSession& session = runReaderSession);

}  // namespace nuvra
