// Reading the store at start-up, with the first-run procedure, and every write the program makes.
#pragma once

#include <cstdint>
#include <string>

namespace varnok {

// Loads Prefs() from the store. On a first run (no Path stored) it checks that the default data
// folder holds the first scene's backdrop and writes the eleven defaults; when the backdrop is
// missing it shows the path message and ends the process, writing nothing.
void ReadINIFile();

// The folder a first run stores as Path: the installed data folder.
std::string FirstRunFolder();
// Tests point the first run at a folder of their own; empty text restores the default.
void SetFirstRunFolderForTest(const std::string& folder);

// Reading one stored value by the program's rules (leading number, halves to even, then fitted
// to the field: a number too large for its field is held at the field's limit).
int16_t ReadInt16(const std::string& key);
int32_t ReadInt32(const std::string& key);
// A switch: 0 stays 0, any other number reads as 1.
int16_t ReadSwitch(const std::string& key);

// Writers.
void SaveSetting(const std::string& key, const std::string& value);
void SaveVolume();                    // Volume, from BackgroundVolume
void SaveSoundDisabled();             // SoundEnabled = "0"
void SavePasswordHash(int32_t hash);  // Password, only when it differs from the saved hash
// The settings dialog's OK, as one commit: PWProtected first when `pwProtected` differs from the
// run-time value, then every other value the dialog shows, from Prefs() (not Password, Path or
// IntroChord). Only once they are stored does the run-time PWProtected take `pwProtected`; a
// failed write (error 75) stores none of them.
void SaveDialogSettings(int16_t pwProtected);

}  // namespace varnok
