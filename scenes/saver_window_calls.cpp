// What the rest of the program does to the saver window.
#include "scenes/saver_form.h"
#include "scenes/scene_api.h"

namespace varnok {

namespace {
std::unique_ptr<SaverForm>& Form() {
  // Lives until the process ends, and is not taken down at exit (see Display()).
  static auto& form = *new std::unique_ptr<SaverForm>;
  return form;
}
}  // namespace

SaverForm& frmScrnSavr() {
  if (!Form()) Form() = CreateSaverForm();
  return *Form();
}

void ResetSaverForm() {
  Form().reset();
}

void MakeSaverTopMost() {
  frmScrnSavr().MakeTopMost();
}

void UnloadSaverWindow() {
  frmScrnSavr().Unload();
}

}  // namespace varnok
