/*
 * Brackets the program run with machine start and stop, returning its status.
 */
#include "platform/machine.h"
#include "platform/translation.h"
#include "reader/command_line.h"

int main(int argc, char* argv[]) {
  pc::startTranslation();
  pc::startMachine();
  const int status = nuvra::runNuvra(argc, argv);
  pc::stopMachine();
  return status;
}
