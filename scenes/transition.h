#pragma once

namespace varnok {

// The built-in transition picture on the back surface, presented and held for two seconds. From
// the third one of a run on, it clunks.
void TransitionPicture();

}  // namespace varnok
