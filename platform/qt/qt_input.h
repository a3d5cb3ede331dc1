// Qt's mouse buttons and modifier keys as the program's events report them, for every window
// that takes input (the forms and the saver window).
#pragma once

#include <Qt>
#include <cstdint>

namespace varnok {

// Buttons held (1 left, 2 right, 4 middle), or-ed together; one button gives its own bit.
int16_t ButtonsOf(Qt::MouseButtons buttons);
// Shift state (1 Shift, 2 Ctrl, 4 Alt), or-ed together.
int16_t ShiftOf(Qt::KeyboardModifiers modifiers);

// A property of a modal form shown as the child of a full-screen window under Wayland, where the
// form does not block that window: its keys go to the form, its clicks and moves are ignored.
inline constexpr char kModalOverFullScreen[] = "varnokModalOverFullScreen";

}  // namespace varnok
