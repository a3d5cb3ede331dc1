#include "platform/desktop/stop_request.h"

namespace varnok {

// Windows stops a screensaver by closing its window (the saver window reports `closing`) and a
// preview by destroying the preview box it lives in (the picture box reports it). A .scr is a
// windowed program without a console, so no console control event ever reaches it either.
void OnTerminateSignal(std::function<void()>, int) {}

}  // namespace varnok
