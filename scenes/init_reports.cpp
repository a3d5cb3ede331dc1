/*
 * Builds the message box text for a display set-up failure from the error number alone. Which call
 * failed does not matter: one number maps to one of three fixed texts. A missing file gets a bare
 * re-install notice. An object-not-loaded error gets the general error text. Any other number gets
 * the display-driver text, which carries the version line and the number lines.
 */
#include "scenes/init_reports.h"

#include "common/build_config.h"
#include "common/error_reports.h"
#include "platform/errors.h"

namespace varnok {

std::string InitSurfacesReport(int32_t number) {
  // Built ahead of the checks, but only the last two texts append it.
  const std::string numberLines = "Error Number: " + std::to_string(number) + "\r" +
                                  ErrorDescription(number) + " in InitSurfaces sub.";
  // Returned with no number lines, so this report cannot tell which set-up call failed.
  if (number == kErrFileNotFound) {
    return "Could not find a bitmap file. It's possible the files in the screen saver's "
           "directory have been deleted or corrupted. Please re-install this product.";
  }
  if (number == kErrObjectNotLoaded) {
    return std::string("General Error:\r") +
           "This error is usually caused by an outdated copy of OLEAUT32.DLL in your system. "
           "This is a rare problem because the installer should update it automatically. If you "
           "get this error, please uninstall the screen saver using the Win95 Control Panel "
           "ADD/REMOVE PROGRAMS icon, and reinstall the screen saver. If the problem persists, "
           "please contact me at: " +
           kSupportContact + "\r\rGeneral Error\r" + numberLines;
  }
  // For example, an out-of-memory failure from CreateSurface ends up here rather than in the
  // general text.
  return std::string("DirectDraw Error:\r") +
         "This error is generally caused by an outdated video driver. You can find the latest "
         "drivers at " +
         kDriverSite +
         ". If you already have the latest driver and DirectX 2 or higher, please copy down the "
         "following and report it via e-mail to " +
         kSupportContact + ".\r\r" + VersionLine() + "\rDirectDraw Error\r" + numberLines;
}

}  // namespace varnok
