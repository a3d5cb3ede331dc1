// What the rest of the program does to the saver window, and what is handed in to make it.
#include <cstdio>
#include <cstdlib>

#include "common/run_state.h"
#include "scenes/saver_form.h"
#include "scenes/scene_api.h"

namespace varnok {

namespace {
std::unique_ptr<SaverForm>& Form() {
  // Lives until the process ends, and is not taken down at exit (see Display()).
  static auto& form = *new std::unique_ptr<SaverForm>;
  return form;
}

std::function<std::unique_ptr<SaverForm>()>& Factory() {
  static auto& factory = *new std::function<std::unique_ptr<SaverForm>()>;
  return factory;
}

SaverWindowInput& Handlers() {
  static auto& handlers = *new SaverWindowInput;
  return handlers;
}
}  // namespace

void SetSaverFormFactory(std::function<std::unique_ptr<SaverForm>()> make) {
  Factory() = std::move(make);
}

void HandSaverWindowInput(SaverWindowInput input) {
  Handlers() = std::move(input);
}

const SaverWindowInput& SaverWindowHandlers() {
  return Handlers();
}

SaverForm& frmScrnSavr() {
  if (!Form()) {
    if (!Factory()) {
      std::fputs("varnok-saver: no saver window was wired in\n", stderr);
      std::abort();
    }
    Form() = Factory()();
  }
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

void SaverWindow_QueryUnload() {
  TheRun().QuitRequested = true;
}

}  // namespace varnok
