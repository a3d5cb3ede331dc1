// The end of a run, shared by the saver window and the intro splash. With protection on it asks
// for the password first; it returns only when the run goes on, every other outcome ends the
// process inside the call. It acts on the run through InputParts().
#pragma once

#include <functional>

namespace varnok {

struct EndScreensaverVariant {
  // Puts the window whose input started the end back on top after a dialog.
  std::function<void()> makeTopMost;
  // The saver window stores the volume at the end; the splash leaves the stored value alone.
  bool storeVolume;
};

void RunEndScreensaver(const EndScreensaverVariant& variant);

// The splash's end of a run, which the program hands to the splash when it loads it.
void EndScreensaverFromSplash();

}  // namespace varnok
