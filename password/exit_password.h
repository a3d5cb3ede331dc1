// The password prompt at the end of a protected run and the notice after a wrong answer. Both
// are shown modally: the caller's loop is suspended until they close, while timers keep firing.
#pragma once

#include <cstdint>

namespace varnok {

inline constexpr int16_t kPasswordNone = 0;
inline constexpr int16_t kPasswordCorrect = 1;
inline constexpr int16_t kPasswordCancelled = 2;  // Cancel, Esc, time-out or any other close
inline constexpr int16_t kPasswordWrong = 3;

// Outcome of the last enter-password dialog; it outlives the dialog.
extern int16_t PasswordResult;

// Loads frmEnterPass, starts its 15-second time-out, shows it and waits until it unloads.
// Returns PasswordResult.
int16_t AskForExitPassword();

// Shows frmWrongPass (10-second time-out) and waits until it unloads.
void ShowWrongPassNotice();

}  // namespace varnok
