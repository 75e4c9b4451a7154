/*
 * Copies four interrupt vectors, and when withVideo is true the video mode and palette, into a
 * caller's MachineState and later writes them back; a restore with video needs a state captured
 * with video, since otherwise the mode and palette fields hold only what the caller left there.
 */
#include "graphics/machine_state.h"

#include "platform/machine.h"

namespace vistel {
namespace {
constexpr uint8_t kModeNumberMask = 0xFF;
}  // namespace

void captureMachineState(MachineState& state, bool withVideo) {
  pc::VectorTable& vectors = pc::machine().vectors();
  state.mouseVector = vectors.get(pc::kVectorMouse);
  state.keyboardVector = vectors.get(pc::kVectorKeyboard);
  state.criticalErrorVector = vectors.get(pc::kVectorCriticalError);
  state.ctrlBreakVector = vectors.get(pc::kVectorCtrlBreak);
  if (!withVideo) return;
  state.videoMode = static_cast<int16_t>(pc::machine().video().currentMode() & kModeNumberMask);
  savePalette(state.palette);
}

void restoreMachineState(const MachineState& state, bool withVideo) {
  if (withVideo) {
    pc::VideoBios& video = pc::machine().video();
    if ((video.currentMode() & kModeNumberMask) != state.videoMode) {
      video.setMode(static_cast<uint8_t>(state.videoMode));
    }
    // Comes after the mode, because a BIOS mode set normally loads its own default palette.
    restorePalette(state.palette);
  }
  pc::VectorTable& vectors = pc::machine().vectors();
  vectors.set(pc::kVectorMouse, state.mouseVector);
  vectors.set(pc::kVectorKeyboard, state.keyboardVector);
  vectors.set(pc::kVectorCriticalError, state.criticalErrorVector);
  vectors.set(pc::kVectorCtrlBreak, state.ctrlBreakVector);
}

}  // namespace vistel
