#pragma once
// The picture as simple drawing operations in a metafile's units, for the EMF writer. Plain
// types only: the writer includes libEMF's Windows-style headers, which do not mix with Qt's.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zg {

struct MetaOp {
  enum Kind { Rect, Ellipse, Line, Polygon, Polyline, Text } kind = Rect;
  // Rect, Ellipse: the two corners; Line: its ends; Polygon, Polyline: the corners; Text: the
  // start of the baseline.
  std::vector<std::pair<int, int>> points;
  uint32_t pen = 0;    // 0xRRGGBB
  int penWidth = 0;    // 0: no pen
  uint32_t brush = 0;  // 0xRRGGBB
  bool filled = false;
  std::string text;    // UTF-8
  std::string face;    // UTF-8
  int fontHeight = 0;  // the em height
  int ascent = 0;      // from the baseline up to the top of the line
};

// The EMF bytes of a picture width × height units of 96 per inch; false with the reason in
// Russian (UTF-8).
bool WriteEmfOps(const std::vector<MetaOp>& ops, int width, int height, const std::string& title,
                 std::string& bytes, std::string& error);

}  // namespace zg
