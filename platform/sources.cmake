# The platform floor's sources that need no toolkit, one list each for the desktop build and the
# Windows build (which has no Qt, libsndfile or libpulse).
set(_p ${CMAKE_CURRENT_LIST_DIR})

# Errors, numbers, time and the message pump, geometry, the program's own pictures.
set(VARNOK_PLATFORM_CORE_SOURCES
  ${_p}/errors.cpp
  ${_p}/numeric.cpp
  ${_p}/timer.cpp
  ${_p}/message_pump.cpp
  ${_p}/system_calls.cpp
  ${_p}/fresh_process.cpp
  ${_p}/geometry.cpp
  ${_p}/image/rgb_image.cpp
  ${_p}/image/bmp_decoder.cpp
)

# Files in the install folder, bitmap files, the settings file's text, the per-run store, the
# random source.
set(VARNOK_PLATFORM_SOURCES
  ${_p}/files/install_files.cpp
  ${_p}/image/bitmap_file.cpp
  ${_p}/store/ini_text.cpp
  ${_p}/store/run_only_store.cpp
  ${_p}/clock_random.cpp
)

# Test doubles: every service, the virtual clock and pump, the forms' test backend.
set(VARNOK_PLATFORM_TESTING_SOURCES
  ${_p}/testing/fake_platform.cpp
  ${_p}/testing/virtual_pump.cpp
)
set(VARNOK_FORMS_TEST_BACKEND_SOURCES ${_p}/testing/test_backend.cpp)

# The forms layer.
set(VARNOK_FORMS_SOURCES
  ${_p}/forms/control.cpp
  ${_p}/forms/controls.cpp
  ${_p}/forms/form.cpp
  ${_p}/forms/backend.cpp
  ${_p}/forms/input.cpp
)

# The sound component, but for the wave loader, which differs per build.
set(VARNOK_DSOUND_SOURCES
  ${_p}/dsound/resampler.cpp
  ${_p}/dsound/wave_conversion.cpp
  ${_p}/dsound/riff_wave_reader.cpp
  ${_p}/dsound/mixer.cpp
  ${_p}/dsound/sound_buffer.cpp
  ${_p}/dsound/audio_output.cpp
  ${_p}/dsound/clocked_output.cpp
  ${_p}/dsound/direct_sound.cpp
)

# The drawing component over memory.
set(VARNOK_DDRAW_SOURCES
  ${_p}/ddraw/pixel_memory.cpp
  ${_p}/ddraw/raster.cpp
  ${_p}/ddraw/present_target.cpp
  ${_p}/ddraw/diagnostics.cpp
  ${_p}/ddraw/surface.cpp
  ${_p}/ddraw/device.cpp
  ${_p}/ddraw/memory_window.cpp
)
