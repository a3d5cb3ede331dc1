/*
 * Turns error numbers into message text and raises them. VbError keeps the number, takes its
 * what() text from ErrorDescription, and carries a separate detail string. RaiseError throws a
 * VbError. Numbers the switch does not list get a generic message: "Automation error" if they are
 * negative, otherwise the application-defined one.
 */
#include "platform/errors.h"

namespace varnok {

std::string ErrorDescription(int32_t number) {
  switch (number) {
    case 3:
      return "Return without GoSub";
    case kErrInvalidCall:
      return "Invalid procedure call or argument";
    case kErrOverflow:
      return "Overflow";
    case kErrOutOfMemory:
      return "Out of memory";
    case kErrSubscriptOutOfRange:
      return "Subscript out of range";
    case 11:
      return "Division by zero";
    case 13:
      return "Type mismatch";
    case 52:
      return "Bad file name or number";
    case kErrFileNotFound:
      return "File not found";
    case 57:
      return "Device I/O error";
    case 61:
      return "Disk full";
    case 62:
      return "Input past end of file";
    case 70:
      return "Permission denied";
    case 75:
      return "Path/File access error";
    case 76:
      return "Path not found";
    case 91:
      return "Object variable or With block variable not set";
    case kErrBadFileFormat:
      return "Invalid file format";
    case kErrObjectNotLoaded:
      return "Can't find object";
    case kErrInvalidPicture:
      return "Invalid picture";
    case kDsErrBadFormat:
      return "Unreadable or unsupported wave file";
    default:
      break;
  }
  // Only negative numbers the switch did not list reach this check; a listed one keeps its own
  // text.
  if (number < 0) {
    // Results of the graphics and sound component have no standard text of their own.
    return "Automation error";
  }
  return "Application-defined or object-defined error";
}

// The what() text depends only on the number, so two errors with different details show the same
// message; the reason can only be read through detail().
VbError::VbError(int32_t number, std::string detail)
    : std::runtime_error(ErrorDescription(number)), number_(number), detail_(std::move(detail)) {}

void RaiseError(int32_t number, std::string detail) {
  // The function always throws and never returns to its caller.
  throw VbError(number, std::move(detail));
}

}  // namespace varnok
