// Whether a run in another program's window plays sound.
#pragma once

#include <optional>
#include <string>

namespace varnok {

// A window narrower than 640 or lower than 480 pixels is a settings program's preview pane:
// XScreenSaver's settings show a 16:9 pane of 725 x 407 (423 x 237 on an 800 x 600 screen),
// MATE's preferences one of 480 x 300 and more. A saver's real window covers a monitor, which is
// at least 640 x 480.
bool IsPreviewPane(int width, int height);

// `sound` as the command line gave it (nothing: as the settings say). Sound stays off in a
// preview pane, and off unless this run gets the turn to play (`takeTurn`, asked only when
// sound may play): one of the daemon's savers plays, one per monitor.
template <typename TakeTurn>
std::optional<bool> HostedRunSound(std::optional<bool> sound, int width, int height,
                                   TakeTurn&& takeTurn) {
  if (sound == false) return sound;
  if (IsPreviewPane(width, height) || !takeTurn()) return false;
  return sound;
}

}  // namespace varnok
