#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The editor's dialogs, made of the window library's controls and run
// modally over the editor.
namespace nuvrabook {

class EditorApp;

// One line of text, up to capacity characters; false when cancelled.
bool askLine(const char* title, std::string& text, int16_t capacity);
// One of the folder's pictures; false when there is none or it was cancelled.
bool choosePicture(const std::vector<std::string>& pictures, std::string& chosen);
// The keys that open a dialog on the selection; MsgHandled for the others
// too, which do nothing while editing.
int32_t editorDialogKey(EditorApp& app, uint16_t key);

}  // namespace nuvrabook
