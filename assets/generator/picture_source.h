// Writes pictures as a C++ source file, so that the program carries them with no resource
// system of a toolkit and any compiler can build them in.
#pragma once

#include <QImage>
#include <filesystem>
#include <string>
#include <vector>

namespace varnok::art {

struct NamedPicture {
  std::string name;
  QImage image;
  bool withAlpha = false;  // icons keep their opacity
};

// The file defines kPictureData[] and kPictureDataCount (assets/picture_data.h): per picture its
// name, size, and bytes R, G, B (A, R, G, B with alpha) row after row from the top.
void WritePictureSource(const std::filesystem::path& file,
                        const std::vector<NamedPicture>& pictures);

}  // namespace varnok::art
