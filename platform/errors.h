// Numbered errors. Every failure the program reports carries a number: small positive runtime
// numbers (5 invalid call, 6 overflow, 53 file not found, ...) and DirectX-style results as their
// negative 32-bit values. Handlers branch on the number; reports print it with its description.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace varnok {

// Runtime error numbers this program can meet.
inline constexpr int32_t kErrInvalidCall = 5;
inline constexpr int32_t kErrOverflow = 6;
inline constexpr int32_t kErrOutOfMemory = 7;
inline constexpr int32_t kErrSubscriptOutOfRange = 9;
inline constexpr int32_t kErrObjectNotSet = 91;  // a call on an object that is not there
inline constexpr int32_t kErrFileNotFound = 53;
inline constexpr int32_t kErrBadFileFormat = 321;    // "Invalid file format"
inline constexpr int32_t kErrObjectNotLoaded = 367;  // the start-up's "General Error" case
inline constexpr int32_t kErrInvalidPicture = 481;

// DirectX results, as the component reports them.
inline constexpr int32_t kDdErrSurfaceLost = static_cast<int32_t>(0x887601C2u);
inline constexpr int32_t kDdErrWasStillDrawing = static_cast<int32_t>(0x887601AEu);
inline constexpr int32_t kDdErrGeneric = static_cast<int32_t>(0x80004005u);
inline constexpr int32_t kDdErrNoDirectDrawHw = static_cast<int32_t>(0x887600FFu);
inline constexpr int32_t kDdErrInvalidParams = static_cast<int32_t>(0x80070057u);
inline constexpr int32_t kDdErrOutOfMemory = static_cast<int32_t>(0x8007000Eu);
inline constexpr int32_t kDsErrAllocated = static_cast<int32_t>(0x8878000Au);
inline constexpr int32_t kDsErrNoDriver = static_cast<int32_t>(0x88780078u);
inline constexpr int32_t kDsErrBadFormat = static_cast<int32_t>(0x88780064u);
inline constexpr int32_t kDsErrGeneric = static_cast<int32_t>(0x80004005u);

// The standard description for an error number. DirectX results share one generic wording.
std::string ErrorDescription(int32_t number);

// A failure with its number. `detail` is extra context for standard error only; reports show
// ErrorDescription(number).
class VbError : public std::runtime_error {
 public:
  explicit VbError(int32_t number, std::string detail = {});
  int32_t number() const { return number_; }
  const std::string& detail() const { return detail_; }

 private:
  int32_t number_;
  std::string detail_;
};

[[noreturn]] void RaiseError(int32_t number, std::string detail = {});

}  // namespace varnok
