#include "platform/ddraw/raster.h"

#include <QPainter>
#include <algorithm>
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
  explicit ChangedRows(QPoint origin) : origin_(origin) {}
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
  QRegion Take() {
    Flush();
    return region_;
  }

 private:
  static constexpr int kBand = 16;
  void Flush() {
    if (bandStart_ < 0) return;
    region_ += QRect(origin_.x() + first_, origin_.y() + bandStart_, last_ - first_ + 1,
                     lastRow_ - bandStart_ + 1);
    bandStart_ = -1;
  }
  QPoint origin_;
  QRegion region_;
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

QRegion StretchCopy(PixelMemory& to, const QRect& dest, const PixelMemory& from, const QRect& src,
                    const std::optional<KeyRange>& key) {
  if (dest.isEmpty() || src.isEmpty()) return {};
  // Reading and writing one surface with overlapping rectangles: read from a copy.
  std::unique_ptr<HeapPixels> copy;
  const PixelMemory* source = &from;
  QRect s = src;
  if (&from == &to && dest.intersects(src)) {
    copy = HeapPixels::Create(src.width(), src.height());
    if (!copy) return {};
    MoveCopy(*copy, {0, 0}, from, src);
    source = copy.get();
    s = QRect(0, 0, src.width(), src.height());
  }
  const int w = dest.width();
  const std::vector<int> xs = SampleMap(w, s.width());
  const std::vector<int> ys = SampleMap(dest.height(), s.height());
  ChangedRows changes(dest.topLeft());
  std::vector<uint32_t> row(static_cast<size_t>(w));
  int rowFrom = -1;  // source row that `row` holds
  for (int dy = 0; dy < dest.height(); ++dy) {
    const int sy = ys[static_cast<size_t>(dy)];
    const uint32_t* srow = source->Row(s.y() + sy) + s.x();
    uint32_t* drow = to.Row(dest.y() + dy) + dest.x();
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

void MoveCopy(PixelMemory& to, QPoint at, const PixelMemory& from, const QRect& src,
              const std::optional<KeyRange>& key) {
  const int w = src.width();
  const int h = src.height();
  if (w <= 0 || h <= 0) return;
  if (key && &from == &to && QRect(at, src.size()).intersects(src)) {
    // A keyed copy skips pixels, so it cannot run backwards within a row like memmove.
    auto copy = HeapPixels::Create(w, h);
    if (!copy) return;
    MoveCopy(*copy, {0, 0}, from, src);
    MoveCopy(to, at, *copy, QRect(0, 0, w, h), key);
    return;
  }
  // Within one surface, a copy downwards must start at the bottom so that no source row is
  // overwritten before it is read; memmove takes care of overlap inside a row.
  const bool bottomUp = &from == &to && at.y() > src.y();
  for (int i = 0; i < h; ++i) {
    const int row = bottomUp ? h - 1 - i : i;
    CopyRow(to.Row(at.y() + row) + at.x(), from.Row(src.y() + row) + src.x(), w, key);
  }
}

QRect FittedRect(QSize picture, QSize surface) {
  if (picture.isEmpty() || surface.isEmpty()) return {};
  const QSize fitted = picture.scaled(surface, Qt::KeepAspectRatio);
  return QRect(
      QPoint((surface.width() - fitted.width()) / 2, (surface.height() - fitted.height()) / 2),
      fitted);
}

void FillBlack(PixelMemory& to, const QRect& rect) {
  const QRect r = rect & QRect(QPoint(0, 0), to.Size());
  for (int y = r.top(); y <= r.bottom(); ++y) {
    std::fill_n(to.Row(y) + r.x(), r.width(), 0xFF000000u);
  }
}

void DrawFitted(PixelMemory& to, const QImage& picture) {
  const QRect all(QPoint(0, 0), to.Size());
  const QRect place = FittedRect(picture.size(), to.Size());
  if (place.isEmpty()) {
    FillBlack(to, all);
    return;
  }
  // Black only around the picture: every pixel is written once.
  for (const QRect& bar : QRegion(all) - QRegion(place)) FillBlack(to, bar);
  // At whole-number scales pixels are repeated, which keeps the picture crisp and goes straight
  // into the surface; otherwise a smooth scale (once per scene change, so its cost hardly matters).
  const bool whole = place.width() % picture.width() == 0 && place.height() % picture.height() == 0;
  if (whole) {
    if (auto pixels = PicturePixels::Create(picture)) {
      StretchCopy(to, place, *pixels, QRect(QPoint(0, 0), picture.size()));
      return;
    }
  }
  const QImage scaled =
      picture.scaled(place.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
          .convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < scaled.height(); ++y) {
    std::memcpy(to.Row(place.y() + y) + place.x(), scaled.constScanLine(y),
                static_cast<size_t>(scaled.width()) * 4);
  }
}

}  // namespace varnok::ddraw
