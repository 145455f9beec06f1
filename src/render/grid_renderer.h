#pragma once
// The grid picture of the main window: a persistent raster image that the grid painter routines
// draw on. Generators, fills and editing call the partial painters after they change the grid;
// the view shows image() and repaints from it without drawing again.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QString>
#include <array>
#include <string>

#include "base/codepage.h"
#include "base/painter.h"
#include "render/circular_disc.h"
#include "render/geometry.h"

class QPainter;

namespace zg {

struct Grid;
class Settings;
struct FillRun;
struct DefinitionList;
class CommandStates;
struct Workspace;

QColor ToQColor(Rgb c);
// A colour setting in 0x00BBGGRR.
QColor ColourOfSetting(int bgr);

// The overlay that marks the first cell of the selected answer: (u + 1) x (u + 1) pixels, clear
// but for a red frame of width 3 from (1, 1) to (u - 1, u - 1). HighlightFrameAt places it.
QImage HighlightFrameImage(int cellSize);

class GridRenderer : public GridPainter {
 public:
  // The renderer reads the model; only the arrow menu states ("Скрыть" is enabled whenever
  // arrows are drawn) are written.
  GridRenderer(const Grid& grid, const Settings& settings, const FillRun& fill,
               const DefinitionList& definitions, CommandStates& commands,
               CodePage codePage = CodePage::Cp1251);
  explicit GridRenderer(Workspace& ws);

  void RedrawGrid() override;
  void DrawWordNumbers() override;
  void DrawQuestionCells() override;
  void DrawHexField() override;
  void DrawCircularLetters() override;
  void RepaintArrowNeighbours(int x, int y) override;
  void PaintCell(int x, int y) override;
  void PaintSlot(int slot) override;

  // "Показать по словам": a letter cell filled with a colour of its word, outlined in red, with
  // its letter at the letter size in the face of setLetterFace.
  void PaintColouredCell(int x, int y, const QColor& colour);

  // The repaint of "Скрыть": cells and (when no fill runs) letters, question cells without
  // arrows, no numbers.
  void RepaintWithoutArrows();

  // The zoom slider (1..13). The change shows at the next RedrawGrid.
  void setZoom(int zoom);
  // A move of the zoom slider: redrawn at once unless a fill runs, which redraws in its own time.
  void zoomChanged(int zoom);
  int zoom() const { return zoom_; }
  const GridGeometry& geometry() const { return geometry_; }

  // The face letters are drawn in until the next DrawWordNumbers; manual entry and the
  // word-by-word display set the face of setting RzFontComboBox1 (UTF-8 name).
  void setLetterFace(const std::string& face);

  // Where the view stands after each RedrawGrid: the view tells its client size, the word
  // operations set scroll().KeepScrollPosition with the saved position.
  void setViewClientSize(int width, int height);
  ScrollState& scroll() { return scroll_; }
  ScrollPosition lastScrollPosition() const { return lastScroll_; }

  const QImage& image() const { return image_; }

 private:
  class Canvas;
  friend class Canvas;

  void paint(void (GridRenderer::*draw)(Canvas&));
  void computeGeometry();
  void ensureImage(int width, int height);
  void clearPicture(Canvas& c);
  void drawSquareCells(Canvas& c);
  void drawLetters(Canvas& c);
  void drawDoubleLetters(Canvas& c);
  void drawHexLetters(Canvas& c);
  void drawHexLetter(Canvas& c, int x, int y);
  std::array<QPoint, 6> hexagonOf(int x, int y) const;
  void drawHexagon(Canvas& c, int x, int y);
  void drawRingCentres(Canvas& c);
  void drawLineClassBoxes(Canvas& c);
  void drawEstonianSeparators(Canvas& c);
  CircularDisc layOutDisc(int cellSize) const;
  void drawCircularDisc(Canvas& c);
  void drawWordNumbers(Canvas& c);
  void drawQuestionCells(Canvas& c);
  void drawHexField(Canvas& c);
  void drawCircularLetters(Canvas& c);
  void drawCellRect(Canvas& c, int x, int y);
  void setCellBrush(Canvas& c, int kind);
  bool isHexRingCentre(int x, int y) const;
  const QString& letterText(char ch) const { return letters_[static_cast<unsigned char>(ch)]; }

  const Grid& grid_;
  const Settings& settings_;
  const FillRun& fill_;
  const DefinitionList& definitions_;
  CommandStates& commands_;
  CodePage codePage_;
  std::array<QString, 256> letters_;

  int zoom_ = kDefaultZoom;
  GridGeometry geometry_;
  QImage image_;
  // The canvas state that persists between calls, as on a window's drawing surface.
  QColor penColour_{255, 0, 0};
  int penWidth_ = 1;
  QColor brushColour_{255, 255, 255};
  QString face_;
  int fontSize_ = 8;

  // The disc of the circular type as last laid out, and the cell size it was laid out for.
  CircularDisc disc_;
  int discCellSize_ = 0;

  ScrollState scroll_;
  ScrollPosition lastScroll_;
  int clientWidth_ = 0;
  int clientHeight_ = 0;
};

}  // namespace zg
