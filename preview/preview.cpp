#include "preview/preview.h"

#include "assets/builtin_pictures.h"
#include "common/run_state.h"
#include "preview/control_form.h"

namespace varnok {

void LoadPreview(std::unique_ptr<EmbeddedPicture> picture1) {
  if (!picture1) {
    TheRun().PreviewDone = true;
    return;
  }
  // The form and its picture box live until the process ends.
  static EmbeddedPicture* box = picture1.release();
  static auto* form = new ControlForm(*box, BuiltinPicture(Preview));
  form->Form_Load();
}

}  // namespace varnok
