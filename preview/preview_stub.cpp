/*
 * Ends the preview at once by setting PreviewDone, with no form.
 */
#include "common/run_state.h"
#include "preview/preview.h"

namespace varnok {

void LoadPreview() {
  TheRun().PreviewDone = true;
}

}  // namespace varnok
