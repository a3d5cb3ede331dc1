// The reports of a failed display set-up.
#pragma once

#include <cstdint>
#include <string>

namespace varnok {

// The text for error `number` in InitSurfaces: a missing file, an outdated system library (367),
// or a display failure.
std::string InitSurfacesReport(int32_t number);

}  // namespace varnok
