/*
 * Builds the table of hand-made wave files, each paired with the outcome a reader must give: the
 * decoded samples, or an error. The encodings come first, then unusual chunk layouts that decode
 * to the same three samples, then files that must be refused with kDsErrBadFormat. Each expected
 * value is worked out from the stored bytes.
 */
#include "platform/dsound/tests/handmade_waves.h"

#include <cstring>
#include <limits>

#include "platform/dsound/tests/riff_bytes.h"
#include "platform/errors.h"

namespace varnok::testing {

namespace {

// Each int is narrowed to one char, so values 0x80..0xFF give bytes with the high bit set.
std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

// Copies the float's bit pattern and writes it low byte first through Le32, whatever the host byte
// order.
std::string Float32(float f) {
  uint32_t v;
  std::memcpy(&v, &f, sizeof v);
  return Le32(v);
}

// Samples as libsndfile scales them: a 16-bit value by 1/32768, an 8-bit one after taking 128.
void AddEncodings(std::vector<HandmadeWave>& out) {
  // Fields are tag, channels, rate, bits and subTag. pcm12 stores 12-bit samples in 2-byte
  // containers, since FmtBody rounds 12 bits up to 2 bytes.
  const RiffFormat pcm8{1, 1, 44100, 8, 1};
  const RiffFormat pcm12{1, 1, 44100, 12, 1};
  const RiffFormat pcm24{1, 1, 44100, 24, 1};
  const RiffFormat pcm32{1, 1, 44100, 32, 1};
  const RiffFormat float32{3, 1, 44100, 32, 1};
  const RiffFormat float64{3, 1, 44100, 64, 1};
  const RiffFormat extensible16{0xFFFE, 2, 44100, 16, 1};
  const RiffFormat extensibleFloat{0xFFFE, 1, 44100, 32, 3};
  // Each byte minus 128, divided by 128: 0x00 gives -1, 0xFF gives 127/128, and 0x40 gives -64/128
  // = -0.5.
  out.push_back({"8-bit is unsigned",
                 Wave(pcm8, Bytes({0x00, 0x80, 0xFF, 0x40})),
                 0,
                 1,
                 {-1.0f, 0.0f, 127 / 128.0f, -0.5f}});
  out.push_back({"16-bit",
                 Wave({}, Pcm16({-32768, 0, 16384, 32767})),
                 0,
                 1,
                 {-1.0f, 0.0f, 0.5f, 32767 / 32768.0f}});
  // 0x7FF0 is 32752, the largest 16-bit value whose low four bits are clear.
  out.push_back(
      {"12 bits in 16", Wave(pcm12, Pcm16({0x7FF0, -0x8000})), 0, 1, {32752 / 32768.0f, -1.0f}});
  // Three bytes per sample, low byte first: 00 00 80 is -8388608, giving -1; 00 00 40 gives 0.5;
  // 01 00 00 gives 1/8388608.
  out.push_back({"24-bit",
                 Wave(pcm24, Bytes({0, 0, 0x80, 0, 0, 0x40, 1, 0, 0})),
                 0,
                 1,
                 {-1.0f, 0.5f, 1 / 8388608.0f}});
  // 0x7FFFFFFF / 2^31 rounds to exactly 1.0f in float.
  out.push_back({"32-bit",
                 Wave(pcm32, Le32(0x80000000) + Le32(0x40000000) + Le32(0x7FFFFFFF)),
                 0,
                 1,
                 {-1.0f, 0.5f, 1.0f}});
  // Out-of-range finite values such as -2.0 are kept as they are; only NaN and infinity become 0.
  out.push_back({"32-bit float, values that are not finite silenced",
                 Wave(float32, Float32(0.25f) + Float32(-2.0f) +
                                   Float32(std::numeric_limits<float>::quiet_NaN()) +
                                   Float32(std::numeric_limits<float>::infinity())),
                 0,
                 1,
                 {0.25f, -2.0f, 0.0f, 0.0f}});
  // The low word comes first; 0x3FE80000 in the high word makes the double 0.75.
  out.push_back({"64-bit float", Wave(float64, Le32(0) + Le32(0x3FE80000)), 0, 1, {0.75f}});
  out.push_back({"extensible 16-bit stereo",
                 Wave(extensible16, Pcm16({-16384, 16384})),
                 0,
                 2,
                 {-0.5f, 0.5f}});
  out.push_back({"extensible float", Wave(extensibleFloat, Float32(-0.125f)), 0, 1, {-0.125f}});
}

void AddLayouts(std::vector<HandmadeWave>& out) {
  const std::string fmt = Chunk("fmt ", FmtBody({}));
  const std::string samples = Pcm16({1000, -1000, 2000});
  const std::string data = Chunk("data", samples);
  const std::vector<float> expected{1000 / 32768.0f, -1000 / 32768.0f, 2000 / 32768.0f};
  const RiffFormat pcm8{1, 1, 44100, 8, 1};
  // Every file in this table must decode to `expected`. The odd-sized LIST chunk gets its pad byte
  // from Chunk. The partial-frame case adds one byte that a whole frame cannot use. The oversized
  // and 0xFFFFFFFF data sizes must stop at the end of the file.
  const struct {
    const char* name;
    std::string file;
  } same[] = {
      {"an odd-sized chunk before fmt", Riff(Chunk("LIST", "abc") + fmt + data)},
      {"chunks between fmt and data",
       Riff(fmt + Chunk("fact", Le32(3)) + Chunk("JUNK", "") + data)},
      {"a longer fmt chunk", Riff(Chunk("fmt ", FmtBody({}) + std::string(30, '\7')) + data)},
      {"a data chunk that claims more than the file holds",
       Riff(fmt + Chunk("data", samples, 1000))},
      {"a data chunk of unknown length", Riff(fmt + Chunk("data", samples, 0xFFFFFFFF))},
      {"a partial frame at the end", Riff(fmt + Chunk("data", samples + "\1"))},
      {"a RIFF size smaller than the file", "RIFF" + Le32(4) + "WAVE" + fmt + data},
  };
  for (const auto& c : same) out.push_back({c.name, c.file, 0, 1, expected});
  // 0x80 gives 0, 0xC0 gives 64/128 = 0.5, and 0x40 gives -0.5. The 3-byte body is padded to 4, so
  // the cue chunk after it is only found if the pad byte is skipped.
  out.push_back({"an odd-sized data chunk, padded, then another chunk",
                 Riff(Chunk("fmt ", FmtBody(pcm8)) + Chunk("data", Bytes({0x80, 0xC0, 0x40})) +
                      Chunk("cue ", Le32(0))),
                 0,
                 1,
                 {0.0f, 0.5f, -0.5f}});
}

void AddRefusals(std::vector<HandmadeWave>& out) {
  const std::string fmt = Chunk("fmt ", FmtBody({}));
  const std::string data = Chunk("data", Pcm16({1, 2, 3, 4, 5, 6}));
  // A valid 12-byte data chunk behind a fmt chunk of the given format, so only the format can
  // cause the refusal.
  auto withFormat = [&](RiffFormat f) { return Riff(Chunk("fmt ", FmtBody(f)) + data); };
  const struct {
    const char* name;
    std::string file;
  } cases[] = {
      {"empty", ""},
      {"text", "this is not a wave file\n"},
      {"another RIFF file", "RIFF" + Le32(4) + "AVI " + fmt + data},
      {"only the RIFF header", Riff("")},
      {"no fmt chunk", Riff(data)},
      {"no data chunk", Riff(fmt)},
      {"fmt after data", Riff(data + fmt)},
      {"two data chunks", Riff(fmt + data + Chunk("data", Pcm16({5})))},
      {"a damaged chunk before data", Riff(fmt + Chunk("\x01\x02\x03\x04", "") + data)},
      {"a chunk of nearly 4 GB before data", Riff(fmt + Chunk("JUNK", "", 0xFFFF0000) + data)},
      {"an empty data chunk", Riff(fmt + Chunk("data", ""))},
      {"less than one frame", Riff(fmt + Chunk("data", "\1"))},
      {"a fmt chunk too short", Riff(Chunk("fmt ", FmtBody({}).substr(0, 14)) + data)},
      {"a fmt chunk past the end", Riff(Chunk("fmt ", FmtBody({}).substr(0, 10), 16))},
      {"zero channels", withFormat({1, 0, 44100, 16, 1})},
      {"three channels", withFormat({1, 3, 44100, 16, 1})},
      {"zero rate", withFormat({1, 1, 0, 16, 1})},
      {"a rate of 1000", withFormat({1, 1, 1000, 16, 1})},
      {"a rate past any use", withFormat({1, 1, 0xFFFFFFFF, 16, 1})},
      {"zero bits", withFormat({1, 1, 44100, 0, 1})},
      {"40-bit integers", withFormat({1, 1, 44100, 40, 1})},
      {"16-bit float", withFormat({3, 1, 44100, 16, 1})},
      {"extensible with an unknown sub-format", withFormat({0xFFFE, 1, 44100, 16, 0x55})},
      {"extensible without its sub-format",
       Riff(Chunk("fmt ", FmtBody({0xFFFE, 1, 44100, 16, 1}).substr(0, 24)) + data)},
  };
  // A refusal expects no channels and no samples.
  for (const auto& c : cases) out.push_back({c.name, c.file, kDsErrBadFormat, 0, {}});
}

}  // namespace

// The encodings, then the layouts, then the refusals.
std::vector<HandmadeWave> HandmadeWaves() {
  std::vector<HandmadeWave> out;
  AddEncodings(out);
  AddLayouts(out);
  AddRefusals(out);
  return out;
}

}  // namespace varnok::testing
