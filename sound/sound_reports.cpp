/*
 * Builds the message texts shown when the sound device cannot be created or a wave file cannot be
 * loaded. Both reports end with the error number and the SRef step reached, so a reader can tell
 * which step failed; the load report also names the wave file with its ".wav" ending.
 */
#include "sound/sound_reports.h"

#include "common/build_config.h"
#include "platform/errors.h"

namespace varnok {

std::string InitSoundReport(int32_t number, int16_t sref) {
  std::string t = "Direct Sound Error:\r";
  // A missing driver adds a line asking the user to check the sound card before the request for a
  // report.
  if (number == kDsErrNoDriver) {
    t += "DirectSound cannot find an audio device on this system. Please verify that your sound "
         "card and it's drivers are installed properly.\r";
    t += "If you need further assistance, please copy down the following and report, via e-mail, "
         "to ";
  } else {
    t += "Please copy down the following and report, via e-mail, to ";
  }
  t += std::string(kSupportContact) + ":\r";
  t += "\r";
  // Only the bare number is given here, while the load report also adds ErrorDescription's text.
  t += "Error " + std::to_string(number) + " in InitSound sub.\r";
  t += "SRef = " + std::to_string(sref) + "\r";
  t += "\r";
  t += "Sound will be disabled for now so you can still use the screen saver. When you've solved "
       "the problem, sound can be re-enabled from the screen saver's settings window.";
  return t;
}

std::string OpenSoundReport(int32_t number, int16_t sref, const std::string& waveFile) {
  std::string t = "Direct Sound Error:\r";
  t += "Please copy down the following and report, via e-mail, to " + std::string(kSupportContact) +
       ":\r";
  t += "\r";
  t += "DirectSound Error\r";
  t += "Error Number: " + std::to_string(number) + "\r";
  t += ErrorDescription(number) + " in OpenSound sub.\r";
  t += "SRef = " + std::to_string(sref) + "\r";
  t += "Wave File: " + waveFile + ".wav";
  return t;
}

}  // namespace varnok
