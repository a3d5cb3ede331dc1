// The readme placed in the install folder; the settings dialog's Help button opens it.
#include "art.h"

namespace varnok::art {

// Returns a fixed text. The raw string literal lets the quotes around "R" and the setting names,
// and the line breaks, appear without escapes. The text starts directly after R"( with no leading
// newline and ends with a newline before the closing delimiter.
std::string ReadmeText() {
  // The setting names and key labels are padded with spaces so their descriptions line up in a
  // column, so changing a name means re-padding its neighbours. The file names Varnok1.BMP and
  // Varnok2.BMP match the names given to the rendered scenes, so renaming a scene file means
  // updating this text too.
  return R"(The Unofficial Varnok II Screen Saver
=====================================

A screen saver for the world of Varnok II: five dark places, one after another,
each with its own small life and sound. A keep stands against a stormy dusk
with its banner in the wind; a raven keeps watch on a dead tree under the moon;
torches and a candle burn in a vaulted crypt; a brazier and a swinging lantern
light a great hall; sheep graze a high pasture under a windblown tree. Wind,
fire, ravens and sheep are heard while the pictures move.

This is a fan-made program and free software under the MIT licence: you may
use, copy, change and pass it on, keeping its copyright and licence notice.
It comes without any warranty.


While the saver runs
--------------------

  Keypad *     go on to the next scene at once
  Keypad +     louder (the wind and fire loops and the calls)
  Keypad -     quieter
  Any other key, a mouse click or a mouse movement ends the saver.

Each run opens with a title picture for about fifteen seconds while the sounds
load. Then the scenes follow in turn; the settings choose how many minutes each
one stays and which scene comes first ("R" picks one at random).


Settings
--------

  Enable Sounds                  sound on or off; the slider sets the volume
  Minutes Between Scene Changes  0 keeps one scene until you press keypad *
  Begin With Scene Number        1 to 5, or R for a random first scene
  Disable Bitmap Stretching      shows the scenes in a 640 x 480 frame in the
                                 middle of the screen instead of filling it
  Password Protected             asks for a password before the saver ends


Passwords
---------

With "Password Protected" ticked, the saver asks for the password when you
press a key or move the mouse. Set or change it with "Set Password...". The
password is case sensitive and at most 20 characters long. If nothing is typed
for 15 seconds, the question closes and the scenes go on. An empty password is
the same as no password: OK with an empty field then ends the saver.

Only a number computed from the password is stored, not the password itself.
This keeps a casual passer-by out; it is not a lock for anything valuable.


Files
-----

The scene pictures (Varnok1.BMP to Varnok5.BMP and the sc*.bmp sprite sheets)
and the sounds (*.wav) sit in the saver's data folder next to this file. If
one of them is missing, the saver stops with a message; installing again puts
them back.
)";
}

}  // namespace varnok::art
