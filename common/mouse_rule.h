// The one mouse rule of a run, for every window that input ends it from (the saver window, the
// splash): a click ends the run, and so does a move of more than a small distance from where the
// mouse last was; the first event after the run starts or goes on is swallowed.
#pragma once

#include <cstdint>

namespace varnok {

class MouseRule {
 public:
  // True when a click ends the run.
  bool Down();
  // True when a move to (x, y) ends the run: more than `limitX` or `limitY` from the last known
  // position. The reference follows small movements, so a slow drift never ends the run.
  bool Move(float x, float y, float limitX, float limitY);
  // The next move starts from where it happens.
  void Forget() { known_ = false; }

 private:
  // Last position, rounded halves to even, with a flag marking it as known: a position of 0 (the
  // screen's left or top edge) is a real position, and taking 0 for "unknown" would let the mouse
  // slide along that edge without ever ending the run. 32 bits: twips overflow 16.
  int32_t lastX_ = 0;
  int32_t lastY_ = 0;
  bool known_ = false;
};

}  // namespace varnok
