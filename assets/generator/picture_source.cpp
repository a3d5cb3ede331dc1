/*
 * Converts each picture to ARGB32, flattens its pixels row by row into 3 or 4 bytes each, and
 * emits them as a string-literal initializer, one entry per picture, followed by the picture
 * count. WriteBytes handles the escaping and line wrapping. Stream failure is checked only once,
 * after everything has been written.
 */
#include "picture_source.h"

#include <fstream>
#include <stdexcept>

namespace varnok::art {

namespace {

// Bytes as a string literal: printable characters as they are, the rest as three-digit octal
// escapes (which never run on into a following digit). Quotes and backslashes are escaped too.
void WriteBytes(std::ofstream& out, const std::string& bytes) {
  // column counts characters in the current literal; at 96 a new literal starts, and the compiler
  // joins adjacent literals.
  size_t column = 0;
  out << "\n      \"";
  for (unsigned char b : bytes) {
    if (column >= 96) {
      out << "\"\n      \"";
      column = 0;
    }
    if (b >= 0x20 && b < 0x7F && b != '"' && b != '\\' && b != '?') {
      out << static_cast<char>(b);
      ++column;
    } else {
      // Three octal digits are always written: byte 10 becomes \012.
      const char escape[5] = {'\\', static_cast<char>('0' + ((b >> 6) & 7)),
                              static_cast<char>('0' + ((b >> 3) & 7)),
                              static_cast<char>('0' + (b & 7)), 0};
      out << escape;
      column += 4;
    }
  }
  out << "\"";
}

}  // namespace

void WritePictureSource(const std::filesystem::path& file,
                        const std::vector<NamedPicture>& pictures) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << "// Written by varnok-artgen: the pictures built into the program.\n"
         "#include \"assets/picture_data.h\"\n\n"
         "namespace varnok {\n\n"
         "const PictureData kPictureData[] = {\n";
  for (const NamedPicture& p : pictures) {
    const QImage img = p.image.convertToFormat(QImage::Format_ARGB32);
    std::string bytes;
    bytes.reserve(static_cast<size_t>(img.width()) * img.height() * 4);
    for (int y = 0; y < img.height(); ++y) {
      for (int x = 0; x < img.width(); ++x) {
        const QRgb px = img.pixel(x, y);
        // Alpha comes first, giving the A, R, G, B order.
        if (p.withAlpha) bytes += static_cast<char>(qAlpha(px));
        bytes += static_cast<char>(qRed(px));
        bytes += static_cast<char>(qGreen(px));
        bytes += static_cast<char>(qBlue(px));
      }
    }
    out << "    {\"" << p.name << "\", " << img.width() << ", " << img.height() << ", "
        << (p.withAlpha ? 4 : 3) << ",";
    WriteBytes(out, bytes);
    out << "},\n";
  }
  out << "};\n\nconst int kPictureDataCount = " << pictures.size()
      << ";\n\n}  // namespace varnok\n";
  // A failure in any earlier write leaves the stream failed, so this single check covers them all.
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace varnok::art
