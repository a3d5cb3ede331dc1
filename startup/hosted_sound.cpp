/*
 * Tells a settings program's preview pane from a saver window by its size alone.
 */
#include "startup/hosted_sound.h"

namespace varnok {

bool IsPreviewPane(int width, int height) {
  return width < 640 || height < 480;
}

}  // namespace varnok
