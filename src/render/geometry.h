#pragma once
// Sizes of the grid picture: cell size per zoom step, font sizes, letter offsets, column width,
// picture size per grid type, the view background, the scroll position after a redraw and the
// highlight frame. Integer arithmetic throughout, as the picture is laid out in whole pixels.
#include <string>
#include <string_view>
#include <vector>

namespace zg {

inline constexpr int kMinZoom = 1;
inline constexpr int kMaxZoom = 13;
inline constexpr int kDefaultZoom = 13;

struct Rgb {
  int r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A colour setting ("Panel6", ...) holds 0x00BBGGRR.
inline Rgb RgbOfSetting(int bgr) {
  return {bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF};
}

// The scroll view's colour behind the picture of each type; unknown ids take the classic one.
Rgb ViewBackgroundOf(std::string_view gridType);

// Every size a redraw derives from the cell size u.
struct GridGeometry {
  int CellSize = 0;        // u
  int LetterFontSize = 0;  // points
  int NumberFontSize = 0;  // points
  int LetterOffsetX = 0;
  int LetterOffsetY = 0;
  int columnWidth = 0;  // w
  int columns = 0;      // n
  int fieldSize = 0;    // N
  int ImageSize = 0;
  int pictureWidth = 0;
  int pictureHeight = 0;
  // Hexagon pitch of the six-cell cyclocrossword.
  int hexColumnPitch = 0;  // b
  int hexRowPitch = 0;     // e
  int hexHalfColumn = 0;   // hb
  int hexHalfRow = 0;      // he
};

GridGeometry ComputeGeometry(std::string_view gridType, int fieldSize, int cellSize);

// The lines of a definition in the box over a linear classic word of L letters: consecutive
// pieces of round(L * 3.4) characters, at most five; the rest of a longer text is not shown.
inline constexpr int kDefinitionBoxLines = 5;
std::vector<std::string> DefinitionSegments(const std::string& text, int wordLength);

// Where the view stands after a redraw. With KeepScrollPosition set the saved position comes
// back once; otherwise the picture is centred in the view.
struct ScrollState {
  bool KeepScrollPosition = false;
  int savedVertical = 0;
  int savedHorizontal = 0;
};
struct ScrollPosition {
  int horizontal = 0;
  int vertical = 0;
  friend bool operator==(const ScrollPosition&, const ScrollPosition&) = default;
};
// Clears state.KeepScrollPosition. A picture smaller than the view gives 0 rather than a
// negative position, which no scroll bar can take.
ScrollPosition ScrollAfterRedraw(ScrollState& state, std::string_view gridType, int pictureWidth,
                                 int pictureHeight, int clientWidth, int clientHeight);

// The red frame that marks the first cell of a selected answer: an overlay of (u + 1) x (u + 1)
// pixels at the cell's top left corner; a hidden frame stands at left -100.
inline constexpr int kHiddenFrameLeft = -100;
struct FrameRect {
  int left = kHiddenFrameLeft, top = 0, width = 0, height = 0;
};
FrameRect HighlightFrameAt(int x, int y, const GridGeometry& g);

}  // namespace zg
