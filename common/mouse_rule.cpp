#include "common/mouse_rule.h"

#include <cmath>

#include "common/run_state.h"
#include "platform/numeric.h"

namespace varnok {

namespace {
// Whatever moved the mouse while the run started (or while a dialog was up) is not an end.
bool SwallowFirst() {
  RunState& run = TheRun();
  if (!run.IgnoreFirstMouse) return false;
  run.IgnoreFirstMouse = false;
  return true;
}
}  // namespace

bool MouseRule::Down() {
  if (SwallowFirst()) return false;
  Forget();
  return true;
}

bool MouseRule::Move(float x, float y, float limitX, float limitY) {
  if (SwallowFirst()) return false;
  const auto roundedX = static_cast<int32_t>(RoundHalfEven(x));
  const auto roundedY = static_cast<int32_t>(RoundHalfEven(y));
  if (!known_) {
    lastX_ = roundedX;
    lastY_ = roundedY;
    known_ = true;
  }
  const float dx = std::fabs(static_cast<float>(lastX_) - x);
  const float dy = std::fabs(static_cast<float>(lastY_) - y);
  if (dx > limitX || dy > limitY) {
    Forget();
    return true;
  }
  lastX_ = roundedX;
  lastY_ = roundedY;
  return false;
}

}  // namespace varnok
