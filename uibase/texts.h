#pragma once

// The window-system base's texts a person sees, one constant each, with its
// printf format where it has one.
namespace rqm::texts {

inline constexpr const char* kMemoryShortfall =
    "Memoria insufficiente: servono almeno altri %ld byte.\n";
inline constexpr const char* kDosTooOld = "E' richiesto un DOS versione %d.%d o successiva.\n";
inline constexpr const char* kMemoryLost =
    "Problema nella deallocazione della memoria:\nprima: %lu, dopo: %lu, persa: %lu.\n";
inline constexpr const char* kHeapDamaged =
    "Heap incoerente. Si consiglia di riavviare il computer.\n";
// One line for each changed vector: its place in the table, then its
// address before and after.
inline constexpr const char* kVectorChanged = " 0000:%04x  %04x:%04x -> %04x:%04x\r\n";
inline constexpr const char* kVectorsAltered =
    "Tavola vettori irq alterata. Si consiglia di riavviare il computer.\n";

}  // namespace rqm::texts
