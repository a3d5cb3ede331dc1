// Help's readme. It goes to the desktop's own application for plain text; where there is none,
// it is shown in a window of the settings dialog's own, frmReadme, which reads it a piece at a
// time, so that its first screen shows at once whatever the file holds and the dialog answers
// while the rest loads. There is one such window at a time: Help again brings it forward.
#pragma once

#include <string>

namespace varnok {

class Form;

// Opens the readme for reading; `owner` is the dialog it belongs to, if any.
void OpenReadme(const std::string& path, Form* owner);

// The readme window while it is open, or nullptr.
Form* OpenReadmeWindow();
// Takes the readme window down for good (tests, before its owner goes).
void DropReadmeWindow();

}  // namespace varnok
