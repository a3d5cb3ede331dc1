/*
 * Holds a fixed table of five scenes, each naming its backdrop and, in drawing order, its sprites
 * with their sheet grid, destination rectangle, colour-key flag and the cells the frame loop
 * shows. Build makes the table once, on the first call to SceneTable, and SceneByNumber searches
 * it. SheetFromLoop turns one sprite's rendered loop frames into a full sheet by painting filler
 * everywhere and then each frame at its loop cell.
 */
#include "scene_table.h"

#include <stdexcept>

namespace varnok::art {

namespace {

// Cells 0 .. count-1 of one row.
std::vector<QPoint> Row(int count) {
  std::vector<QPoint> cells;
  for (int i = 0; i < count; ++i) cells.emplace_back(i, 0);
  return cells;
}

// Cells first .. last in reading order on a sheet of `columns` columns.
std::vector<QPoint> Reading(int first, int last, int columns) {
  std::vector<QPoint> cells;
  // For example Reading(3, 24, 11) starts at (3, 0), reaches (0, 1) at 11 and ends at (2, 2),
  // giving 22 of the 33 cells on the sheet.
  for (int n = first; n <= last; ++n) cells.emplace_back(n % columns, n / columns);
  return cells;
}

std::vector<SceneSpec> Build() {
  std::vector<SceneSpec> t;
  t.push_back(
      {1, "Varnok1.BMP", {{"sc1_1.bmp", {34, 72, 6, 1}, {289, 64, 34, 72}, false, Row(6)}}});
  t.push_back({2,
               "Varnok2.BMP",
               {{"sc2_2.bmp", {53, 32, 1, 1}, {334, 86, 53, 32}, false, {QPoint(0, 0)}},
                // The counter starts at 3 on entry and wraps from 24 to 3.
                {"sc2_1.bmp", {53, 32, 11, 3}, {334, 86, 53, 32}, true, Reading(3, 24, 11)}}});
  t.push_back({3,
               "Varnok3.BMP",
               {{"sc3_1.bmp", {35, 75, 6, 1}, {477, 99, 35, 75}, false, Row(6)},
                {"sc3_2.bmp", {16, 40, 6, 1}, {169, 171, 16, 40}, false, Row(6)}}});
  {
    // The second counter runs 0 .. 14: row 0 columns 0 .. 12, then row 1 columns 1 and 2.
    std::vector<QPoint> b = Row(13);
    b.emplace_back(1, 1);
    b.emplace_back(2, 1);
    t.push_back({4,
                 "Varnok4.BMP",
                 {{"sc4_1.bmp", {46, 96, 6, 1}, {344, 100, 46, 96}, false, Row(6)},
                  {"sc4_2.bmp", {49, 72, 13, 2}, {233, 90, 49, 72}, false, b}}});
  }
  t.push_back({5,
               "Varnok5.BMP",
               {{"sc5_1.bmp", {99, 97, 6, 3}, {258, 197, 99, 97}, false, Reading(0, 15, 6)},
                {"sc5_2.bmp", {103, 139, 5, 3}, {79, 131, 103, 139}, false, Reading(0, 13, 5)}}});
  return t;
}

}  // namespace

const std::vector<SceneSpec>& SceneTable() {
  // A function-local static, so Build runs once and every caller gets the same table.
  static const std::vector<SceneSpec> table = Build();
  return table;
}

SpriteSheet SheetFromLoop(const SpriteLayout& sprite, const std::vector<QImage>& loopCells,
                          const QImage& filler) {
  // The frames must match the loop one to one, because frame i is placed at loop cell i.
  if (loopCells.size() != sprite.loop.size())
    throw std::invalid_argument(sprite.file + ": wrong number of loop cells");
  SpriteSheet sheet(sprite.file, sprite.layout);
  // Filler goes in first, by reading index, so no cell outside the loop stays black; the loop
  // cells then overwrite it, and where a cell appears twice the later frame wins.
  for (int n = 0; n < sprite.layout.columns * sprite.layout.rows; ++n) sheet.Put(n, filler);
  for (size_t i = 0; i < loopCells.size(); ++i)
    sheet.Put(sprite.loop[i].x(), sprite.loop[i].y(), loopCells[i]);
  return sheet;
}

const SceneSpec& SceneByNumber(int number) {
  for (const SceneSpec& s : SceneTable())
    if (s.number == number) return s;
  // Reached only when no scene in the table carries this number.
  throw std::out_of_range("no such scene");
}

}  // namespace varnok::art
