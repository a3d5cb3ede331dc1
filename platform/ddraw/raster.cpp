#include "platform/ddraw/raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace varnok::ddraw {

namespace {

constexpr uint32_t kRgbMask = 0x00FFFFFFu;

bool Keyed(uint32_t pixel, const KeyRange& key) {
  const uint32_t rgb = pixel & kRgbMask;
  return rgb >= key.low && rgb <= key.high;
}

// Source offset for each destination step, sampling at the centre of the destination pixel.
std::vector<int> SampleMap(int destLen, int srcLen) {
  std::vector<int> map(static_cast<size_t>(destLen));
  const int64_t den = 2 * static_cast<int64_t>(destLen);
  for (int i = 0; i < destLen; ++i) {
    map[static_cast<size_t>(i)] =
        static_cast<int>(((2 * static_cast<int64_t>(i) + 1) * srcLen) / den);
  }
  return map;
}

void CopyRow(uint32_t* d, const uint32_t* s, int n, const std::optional<KeyRange>& key) {
  if (!key) {
    std::memmove(d, s, static_cast<size_t>(n) * 4);
    return;
  }
  for (int x = 0; x < n; ++x) {
    if (!Keyed(s[x], *key)) d[x] = s[x];
  }
}

// Collects the changed span of each row into rectangles over bands of rows: a few rectangles per
// sprite instead of one per row, at the price of a little unchanged area inside them.
class ChangedRows {
 public:
  explicit ChangedRows(Point origin) : origin_(origin) {}
  void Add(int row, int first, int last) {
    if (bandStart_ >= 0 && row - bandStart_ < kBand) {
      first_ = std::min(first_, first);
      last_ = std::max(last_, last);
    } else {
      Flush();
      bandStart_ = row;
      first_ = first;
      last_ = last;
    }
    lastRow_ = row;
  }
  Region Take() {
    Flush();
    return region_;
  }

 private:
  static constexpr int kBand = 16;
  void Flush() {
    if (bandStart_ < 0) return;
    region_ += Rect{origin_.x + first_, origin_.y + bandStart_, last_ - first_ + 1,
                    lastRow_ - bandStart_ + 1};
    bandStart_ = -1;
  }
  Point origin_;
  Region region_;
  int bandStart_ = -1, lastRow_ = 0, first_ = 0, last_ = 0;
};

// Writes `row` over `d` where they differ and notes the span that changed.
void PutRow(uint32_t* d, const uint32_t* row, int n, int y, ChangedRows& changes) {
  if (std::memcmp(d, row, static_cast<size_t>(n) * 4) == 0) return;
  int first = 0;
  while (d[first] == row[first]) ++first;
  int last = n - 1;
  while (d[last] == row[last]) --last;
  std::memcpy(d + first, row + first, static_cast<size_t>(last - first + 1) * 4);
  changes.Add(y, first, last);
}

}  // namespace

Region StretchCopy(PixelMemory& to, const Rect& dest, const PixelMemory& from, const Rect& src,
                   const std::optional<KeyRange>& key) {
  if (dest.IsEmpty() || src.IsEmpty()) return {};
  // Reading and writing one surface with overlapping rectangles: read from a copy.
  std::unique_ptr<HeapPixels> copy;
  const PixelMemory* source = &from;
  Rect s = src;
  if (&from == &to && dest.Intersects(src)) {
    copy = HeapPixels::Create(src.width, src.height);
    if (!copy) return {};
    MoveCopy(*copy, {0, 0}, from, src);
    source = copy.get();
    s = Rect{0, 0, src.width, src.height};
  }
  const int w = dest.width;
  const std::vector<int> xs = SampleMap(w, s.width);
  const std::vector<int> ys = SampleMap(dest.height, s.height);
  ChangedRows changes(dest.TopLeft());
  std::vector<uint32_t> row(static_cast<size_t>(w));
  int rowFrom = -1;  // source row that `row` holds
  for (int dy = 0; dy < dest.height; ++dy) {
    const int sy = ys[static_cast<size_t>(dy)];
    const uint32_t* srow = source->Row(s.top + sy) + s.left;
    uint32_t* drow = to.Row(dest.top + dy) + dest.left;
    if (key) {
      // What shows through depends on each destination row, so nothing is shared between rows.
      int first = -1, last = -1;
      for (int dx = 0; dx < w; ++dx) {
        const uint32_t p = srow[xs[static_cast<size_t>(dx)]];
        if (Keyed(p, *key) || drow[dx] == p) continue;
        drow[dx] = p;
        if (first < 0) first = dx;
        last = dx;
      }
      if (first >= 0) changes.Add(dy, first, last);
      continue;
    }
    // Enlarged, a source row makes several destination rows alike: build each one once.
    if (sy != rowFrom) {
      for (int dx = 0; dx < w; ++dx)
        row[static_cast<size_t>(dx)] = srow[xs[static_cast<size_t>(dx)]];
      rowFrom = sy;
    }
    PutRow(drow, row.data(), w, dy, changes);
  }
  return changes.Take();
}

void MoveCopy(PixelMemory& to, Point at, const PixelMemory& from, const Rect& src,
              const std::optional<KeyRange>& key) {
  const int w = src.width;
  const int h = src.height;
  if (w <= 0 || h <= 0) return;
  if (key && &from == &to && Rect{at.x, at.y, w, h}.Intersects(src)) {
    // A keyed copy skips pixels, so it cannot run backwards within a row like memmove.
    auto copy = HeapPixels::Create(w, h);
    if (!copy) return;
    MoveCopy(*copy, {0, 0}, from, src);
    MoveCopy(to, at, *copy, Rect{0, 0, w, h}, key);
    return;
  }
  // Within one surface, a copy downwards must start at the bottom so that no source row is
  // overwritten before it is read; memmove takes care of overlap inside a row.
  const bool bottomUp = &from == &to && at.y > src.top;
  for (int i = 0; i < h; ++i) {
    const int row = bottomUp ? h - 1 - i : i;
    CopyRow(to.Row(at.y + row) + at.x, from.Row(src.top + row) + src.left, w, key);
  }
}

Rect FittedRect(Size picture, Size surface) {
  if (picture.IsEmpty() || surface.IsEmpty()) return {};
  // The largest size of the picture's shape that fits, rounded down.
  Size fitted;
  const int64_t widthAtFullHeight = int64_t{surface.height} * picture.width / picture.height;
  if (widthAtFullHeight <= surface.width) {
    fitted = {static_cast<int>(widthAtFullHeight), surface.height};
  } else {
    fitted = {surface.width,
              static_cast<int>(int64_t{surface.width} * picture.height / picture.width)};
  }
  return {(surface.width - fitted.width) / 2, (surface.height - fitted.height) / 2, fitted.width,
          fitted.height};
}

void FillBlack(PixelMemory& to, const Rect& rect) {
  const Rect r = rect.Intersected(Rect::FromSize(to.Size()));
  for (int y = r.top; y < r.Bottom(); ++y) {
    std::fill_n(to.Row(y) + r.left, r.width, 0xFF000000u);
  }
}

namespace {

// For each target pixel along one axis, the source pixels it takes and their weights (summing to
// 1 << kWeightBits).
constexpr int kWeightBits = 14;
struct Taps {
  std::vector<int> first;   // per target: index of the first entry in `index`/`weight`
  std::vector<int> index;   // source pixel
  std::vector<int> weight;  // its share
};

Taps AxisTaps(int src, int dst) {
  Taps t;
  t.first.reserve(static_cast<size_t>(dst) + 1);
  const double scale = static_cast<double>(src) / dst;
  const double one = 1 << kWeightBits;
  for (int i = 0; i < dst; ++i) {
    t.first.push_back(static_cast<int>(t.index.size()));
    int given = 0;
    auto add = [&](int j, double share, bool last) {
      const int w = last ? (1 << kWeightBits) - given : static_cast<int>(std::lround(share * one));
      t.index.push_back(std::clamp(j, 0, src - 1));
      t.weight.push_back(w);
      given += w;
    };
    if (scale > 1.0) {
      // Shrinking: the average over the source span the target pixel covers.
      const double a = i * scale, b = (i + 1) * scale;
      const int j0 = static_cast<int>(a),
                j1 = std::min(src - 1, static_cast<int>(std::ceil(b)) - 1);
      for (int j = j0; j <= j1; ++j) {
        const double cover = std::min<double>(b, j + 1) - std::max<double>(a, j);
        add(j, cover / scale, j == j1);
      }
    } else {
      // Enlarging: between the two nearest source pixel centres.
      const double centre = (i + 0.5) * scale - 0.5;
      const int j = static_cast<int>(std::floor(centre));
      const double f = centre - j;
      add(j, 1.0 - f, false);
      add(j + 1, f, true);
    }
  }
  t.first.push_back(static_cast<int>(t.index.size()));
  return t;
}

}  // namespace

RgbImage SmoothScaled(const RgbImage& picture, Size size) {
  if (picture.IsNull() || size.IsEmpty()) return {};
  const int sw = picture.Width(), sh = picture.Height();
  const Taps tx = AxisTaps(sw, size.width);
  const Taps ty = AxisTaps(sh, size.height);
  // Across first, into three channels of 8.14 fixed point per pixel; then down.
  std::vector<int32_t> across(static_cast<size_t>(sh) * size.width * 3);
  for (int y = 0; y < sh; ++y) {
    const uint32_t* row = picture.Bits() + static_cast<size_t>(y) * sw;
    int32_t* out = across.data() + static_cast<size_t>(y) * size.width * 3;
    for (int x = 0; x < size.width; ++x) {
      int32_t r = 0, g = 0, b = 0;
      for (int k = tx.first[x]; k < tx.first[x + 1]; ++k) {
        const uint32_t p = row[tx.index[k]];
        r += Red(p) * tx.weight[k];
        g += Green(p) * tx.weight[k];
        b += Blue(p) * tx.weight[k];
      }
      out[3 * x] = r;
      out[3 * x + 1] = g;
      out[3 * x + 2] = b;
    }
  }
  RgbImage out(size.width, size.height);
  constexpr int64_t kHalf = int64_t{1} << (2 * kWeightBits - 1);
  for (int y = 0; y < size.height; ++y) {
    uint32_t* row = out.Bits() + static_cast<size_t>(y) * size.width;
    for (int x = 0; x < size.width; ++x) {
      int64_t c[3] = {0, 0, 0};
      for (int k = ty.first[y]; k < ty.first[y + 1]; ++k) {
        const int32_t* in = across.data() + (static_cast<size_t>(ty.index[k]) * size.width + x) * 3;
        for (int ch = 0; ch < 3; ++ch) c[ch] += int64_t{in[ch]} * ty.weight[k];
      }
      auto level = [&](int64_t v) {
        return std::clamp(static_cast<int>((v + kHalf) >> (2 * kWeightBits)), 0, 255);
      };
      row[x] = Rgb(level(c[0]), level(c[1]), level(c[2]));
    }
  }
  return out;
}

void DrawFitted(PixelMemory& to, const RgbImage& picture) {
  const Rect all = Rect::FromSize(to.Size());
  const Rect place = FittedRect({picture.Width(), picture.Height()}, to.Size());
  if (place.IsEmpty()) {
    FillBlack(to, all);
    return;
  }
  // Black only around the picture: every pixel is written once.
  for (const Rect& bar : Region(all) - Region(place)) FillBlack(to, bar);
  // At whole-number scales pixels are repeated, which keeps the picture crisp and goes straight
  // into the surface; otherwise a smooth scale (once per scene change, so its cost hardly matters).
  const bool whole = place.width % picture.Width() == 0 && place.height % picture.Height() == 0;
  if (whole) {
    if (auto pixels = PicturePixels::Create(picture)) {
      StretchCopy(to, place, *pixels, Rect{0, 0, picture.Width(), picture.Height()});
      return;
    }
  }
  const RgbImage scaled = SmoothScaled(picture, place.GetSize());
  for (int y = 0; y < scaled.Height(); ++y) {
    const uint32_t* from = scaled.Bits() + static_cast<size_t>(y) * scaled.Width();
    uint32_t* row = to.Row(place.top + y) + place.left;
    for (int x = 0; x < scaled.Width(); ++x) row[x] = from[x] | 0xFF000000u;
  }
}

}  // namespace varnok::ddraw
