/*
 * Region keeps its rectangles disjoint. Adding cuts the new rectangle by each overlapping one
 * already held, then merges the leftover pieces with any neighbour whose edge lines up.
 * Subtracting cuts every held rectangle and never merges, so a region can hold more pieces after a
 * subtraction. Intersecting clips each piece.
 */
#include "platform/geometry.h"

namespace varnok {

namespace {

// Appends the parts of `r` outside `cut`: a band above, a band below, and left and right of the
// cut between them.
void AppendOutside(const Rect& r, const Rect& cut, std::vector<Rect>& out) {
  // Example: r {0,0,10,10} cut by {2,2,4,4} gives above {0,0,10,2}, below {0,6,10,4}, left
  // {0,2,2,4} and right {6,2,4,4}, 84 pixels in all, which is 100 less 16.
  const Rect common = r.Intersected(cut);
  if (common.IsEmpty()) {
    out.push_back(r);
    return;
  }
  if (common.top > r.top) out.push_back({r.left, r.top, r.width, common.top - r.top});
  if (common.Bottom() < r.Bottom()) {
    out.push_back({r.left, common.Bottom(), r.width, r.Bottom() - common.Bottom()});
  }
  if (common.left > r.left)
    out.push_back({r.left, common.top, common.left - r.left, common.height});
  if (common.Right() < r.Right()) {
    out.push_back({common.Right(), common.top, r.Right() - common.Right(), common.height});
  }
}

// `a` and `b` side by side or one above the other with a whole edge in common.
bool Join(const Rect& a, const Rect& b, Rect& joined) {
  // Stacking needs the same left and width; for example {0,0,10,2} and {0,2,10,3} join into
  // {0,0,10,5}.
  if (a.left == b.left && a.width == b.width) {
    if (a.Bottom() == b.top) {
      joined = {a.left, a.top, a.width, a.height + b.height};
      return true;
    }
    if (b.Bottom() == a.top) {
      joined = {a.left, b.top, a.width, a.height + b.height};
      return true;
    }
  }
  if (a.top == b.top && a.height == b.height) {
    if (a.Right() == b.left) {
      joined = {a.left, a.top, a.width + b.width, a.height};
      return true;
    }
    if (b.Right() == a.left) {
      joined = {b.left, a.top, a.width + b.width, a.height};
      return true;
    }
  }
  return false;
}

}  // namespace

int64_t Region::Area() const {
  int64_t sum = 0;
  for (const Rect& r : rects_) sum += r.Area();
  return sum;
}

Rect Region::Bounds() const {
  if (rects_.empty()) return {};
  // Starts from the first rectangle rather than zeros, so a region far from the origin does not
  // get bounds stretched to (0,0).
  int l = rects_[0].left, t = rects_[0].top, r = rects_[0].Right(), b = rects_[0].Bottom();
  for (const Rect& x : rects_) {
    l = std::min(l, x.left);
    t = std::min(t, x.top);
    r = std::max(r, x.Right());
    b = std::max(b, x.Bottom());
  }
  return {l, t, r - l, b - t};
}

bool Region::Contains(Point p) const {
  return std::any_of(rects_.begin(), rects_.end(), [p](const Rect& r) { return r.Contains(p); });
}

Region& Region::operator+=(const Rect& r) {
  if (r.IsEmpty()) return *this;
  std::vector<Rect> pieces{r};
  for (const Rect& have : rects_) {
    if (!have.Intersects(r)) continue;
    std::vector<Rect> rest;
    for (const Rect& p : pieces) AppendOutside(p, have, rest);
    pieces.swap(rest);
    // Every pixel of r is already in the region.
    if (pieces.empty()) return *this;
  }
  // Each new piece is joined to a neighbour where an edge lines up; what a join makes may join
  // again.
  for (Rect p : pieces) {
    for (size_t i = 0; i < rects_.size();) {
      Rect joined;
      if (Join(rects_[i], p, joined)) {
        p = joined;
        // Removes the joined neighbour by moving the last rectangle into its slot, so the order of
        // rects_ changes. The scan restarts at 0 because the grown piece may now line up with one
        // already passed.
        rects_[i] = rects_.back();
        rects_.pop_back();
        i = 0;
      } else {
        ++i;
      }
    }
    rects_.push_back(p);
  }
  return *this;
}

Region& Region::operator+=(const Region& o) {
  if (rects_.empty()) {
    // The other region's rectangles are already disjoint, so they are taken as they are.
    rects_ = o.rects_;
    return *this;
  }
  for (const Rect& r : o.rects_) *this += r;
  return *this;
}

Region& Region::operator-=(const Rect& r) {
  if (r.IsEmpty()) return *this;
  std::vector<Rect> rest;
  for (const Rect& have : rects_) AppendOutside(have, r, rest);
  rects_.swap(rest);
  return *this;
}

Region& Region::operator-=(const Region& o) {
  for (const Rect& r : o.rects_) *this -= r;
  return *this;
}

Region& Region::operator&=(const Rect& r) {
  std::vector<Rect> kept;
  for (const Rect& have : rects_) {
    // Clipping disjoint rectangles leaves them disjoint.
    const Rect common = have.Intersected(r);
    if (!common.IsEmpty()) kept.push_back(common);
  }
  rects_.swap(kept);
  return *this;
}

Region operator&(const Region& a, const Region& b) {
  Region out;
  for (const Rect& r : b.rects_) {
    Region part = a;
    part &= r;
    // Pieces from different rectangles of `b` never overlap, since those do not.
    out.rects_.insert(out.rects_.end(), part.rects_.begin(), part.rects_.end());
  }
  return out;
}

Region Region::Translated(Point by) const {
  Region out = *this;
  for (Rect& r : out.rects_) r = r.Translated(by);
  return out;
}

bool Region::SamePixels(const Region& o) const {
  // Compares by pixels, because the same pixels can be cut into rectangles in different ways.
  return (*this - o).IsEmpty() && (o - *this).IsEmpty();
}

}  // namespace varnok
