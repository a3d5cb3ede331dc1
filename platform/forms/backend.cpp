#include "platform/forms/backend.h"

#include <stdexcept>

namespace varnok {

namespace {
FormsBackend* installed = nullptr;
}

FormsBackend& Forms() {
  if (installed == nullptr) throw std::logic_error("no forms backend installed");
  return *installed;
}

FormsBackend* UseFormsBackend(FormsBackend* backend) {
  FormsBackend* before = installed;
  installed = backend;
  return before;
}

}  // namespace varnok
