// The sprite sheets as the frame loop reads them: cell size, sheet grid, where the cell lands
// on the 512 x 384 scene, and the cells in the order the loop shows them.
#pragma once

#include <QPoint>
#include <QRect>
#include <string>
#include <vector>

namespace varnok::assets_test {

struct Sprite {
  int scene;
  std::string file;
  int cellWidth, cellHeight, columns, rows;
  QRect dest;
  bool keyed;
  std::vector<QPoint> shown;  // one full loop, in order; the last is followed by the first
};

inline std::vector<QPoint> Row0(int count) {
  std::vector<QPoint> v;
  for (int i = 0; i < count; ++i) v.emplace_back(i, 0);
  return v;
}

inline std::vector<QPoint> ByIndex(int first, int last, int columns) {
  std::vector<QPoint> v;
  for (int n = first; n <= last; ++n) v.emplace_back(n % columns, n / columns);
  return v;
}

inline std::vector<QPoint> Scene4B() {
  std::vector<QPoint> v = Row0(13);
  v.emplace_back(1, 1);
  v.emplace_back(2, 1);
  return v;
}

inline const std::vector<Sprite>& Sprites() {
  static const std::vector<Sprite> table = {
      {1, "sc1_1.bmp", 34, 72, 6, 1, {289, 64, 34, 72}, false, Row0(6)},
      {2, "sc2_2.bmp", 53, 32, 1, 1, {334, 86, 53, 32}, false, {QPoint(0, 0)}},
      {2, "sc2_1.bmp", 53, 32, 11, 3, {334, 86, 53, 32}, true, ByIndex(3, 24, 11)},
      {3, "sc3_1.bmp", 35, 75, 6, 1, {477, 99, 35, 75}, false, Row0(6)},
      {3, "sc3_2.bmp", 16, 40, 6, 1, {169, 171, 16, 40}, false, Row0(6)},
      {4, "sc4_1.bmp", 46, 96, 6, 1, {344, 100, 46, 96}, false, Row0(6)},
      {4, "sc4_2.bmp", 49, 72, 13, 2, {233, 90, 49, 72}, false, Scene4B()},
      {5, "sc5_1.bmp", 99, 97, 6, 3, {258, 197, 99, 97}, false, ByIndex(0, 15, 6)},
      {5, "sc5_2.bmp", 103, 139, 5, 3, {79, 131, 103, 139}, false, ByIndex(0, 13, 5)},
  };
  return table;
}

inline std::string BackdropFile(int scene) {
  return "Varnok" + std::to_string(scene) + ".BMP";
}

inline QRect CellRect(const Sprite& s, QPoint cell) {
  return {cell.x() * s.cellWidth, cell.y() * s.cellHeight, s.cellWidth, s.cellHeight};
}

}  // namespace varnok::assets_test
