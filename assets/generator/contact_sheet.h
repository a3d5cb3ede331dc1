// Composes finished scenes from the data folder the way the saver shows them: the backdrop
// stretched to the screen and one cell of every sprite stretched into its scaled rectangle.
#pragma once

#include <QImage>
#include <filesystem>

namespace varnok::art {

// Scene `number` at `width` x `height`, with each sprite at step `step` of its loop (taken modulo
// the loop length; -1 means the middle of the loop).
QImage ComposeScene(const std::filesystem::path& dataDir, int number, int width, int height,
                    int step = -1);

// The five scenes and the transition picture as 640 x 360 tiles, three by two.
QImage ContactSheet(const std::filesystem::path& dataDir, const std::filesystem::path& builtinDir);

// A strip of `count` consecutive cells of one sprite, from step `first`, enlarged `zoom` times,
// for checking that a loop flows.
QImage LoopStrip(const std::filesystem::path& dataDir, int scene, int sprite, int first, int count,
                 int zoom);

}  // namespace varnok::art
