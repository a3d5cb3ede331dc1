/*
 * Holds the one installed forms backend in a file-level pointer, and wraps each backend's text
 * drawing so that the top byte of every pixel ends up cleared.
 */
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

void FormsBackend::DrawText(RgbImage& to, int x, int y, const Font& font, Colour colour,
                            const std::string& text) {
  if (to.IsNull()) return;
  DrawTextOn(to, x, y, font, colour, text);
  uint32_t* px = to.Bits();
  for (size_t i = 0, n = static_cast<size_t>(to.Width()) * to.Height(); i < n; ++i) {
    // Only the low 24 bits are kept, so a pixel of 0xFF336699 becomes 0x00336699.
    px[i] &= 0xFFFFFFu;
  }
}

FormsBackend* UseFormsBackend(FormsBackend* backend) {
  FormsBackend* before = installed;
  installed = backend;
  return before;
}

}  // namespace varnok
