// What tests use to watch and break the component: a log of the operations called, and failures
// of chosen operations with chosen numbers (a lost surface, a busy blitter, anything else).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ddraw/constants.h"

namespace varnok::ddraw {

struct OperationCall {
  std::string op;        // "Blt", "BltFast", "CreateSurface", ...
  uint64_t surface = 0;  // Id() of the surface the operation is called on (0: none)
  uint64_t source = 0;   // Id() of the source surface of a blit
  DdRect dest;           // destination rectangle of a blit
  DdRect src;            // source rectangle of a blit
  int32_t flags = 0;
  int32_t failedWith = 0;  // the injected failure, or 0
};

class Diagnostics {
 public:
  // The next `times` calls of `op` on `surface` (0: any) fail with `number`, once `skip` such calls
  // have gone through.
  void FailNext(const std::string& op, int32_t number, int times = 1, int skip = 0,
                uint64_t surface = 0);
  // Back to no failures and an empty, stopped log.
  void Reset();

  bool recording = false;
  std::vector<OperationCall> calls;

  // Called by every operation on entry: logs it and raises an injected failure.
  void Enter(const char* op, uint64_t surface = 0, uint64_t source = 0, const DdRect& dest = {},
             const DdRect& src = {}, int32_t flags = 0);

 private:
  struct Rule {
    std::string op;
    int32_t number;
    int times;
    int skip;
    uint64_t surface;
  };
  std::vector<Rule> rules_;
};

Diagnostics& Diag();

}  // namespace varnok::ddraw
