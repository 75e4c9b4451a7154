/*
 * Answers a mouse press with CmdRefuse while active; other messages stay unhandled.
 */
#include "reader/input_catcher.h"

#include "reader/reader_commands.h"

namespace nuvra {

int32_t InputCatcher::handle(int32_t message) {
  if (message == rqm::MsgMouseDown && active) return CmdRefuse;
  return rqm::MsgNotHandled;
}

}  // namespace nuvra
