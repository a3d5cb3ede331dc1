// The saver window's one-minute scene timer. It fires only where messages are processed.
#pragma once

#include "platform/timer.h"

namespace varnok {

Timer& SceneTimer();
// Every tick: counts minutes and changes the scene once SceneMinutes have passed.
void SceneTimer_Timer();

}  // namespace varnok
