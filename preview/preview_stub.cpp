#include "preview/preview.h"
#include "startup/run_state.h"

namespace varnok {

void LoadPreview() {
  TheRun().PreviewDone = true;
}

}  // namespace varnok
