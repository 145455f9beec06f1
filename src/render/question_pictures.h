#pragma once
// Pictures of the picture base in scanword question cells: a question whose answer names a
// picture of the base (compared in small letters) shows the picture in place of its text, when
// the setting "Рисунки" is on and the definitions window lets it (every row of that answer marked
// "*" in column 0 by a double click, or no row of that answer at all).
#include <QPainter>
#include <map>
#include <string>

#include "base/codepage.h"
#include "render/base_picture.h"

namespace zg {

struct DefinitionRows;
struct PictureBase;
class Settings;

class QuestionPictures {
 public:
  // Null `base`: no pictures. Null `rows`: no row holds the answer, so the picture is used.
  QuestionPictures(const PictureBase* base, const DefinitionRows* rows, CodePage cp)
      : base_(base), rows_(rows), cp_(cp) {}

  // The index in the base of the picture the question of `answer` (8-bit code page, as the
  // dictionary writes it) shows, or -1.
  int pictureOf(const std::string& answer) const;

  // Draws the picture of `answer` into the question cell whose top left corner is `cell` and
  // whose side is cellSize, keeping `field` free on every side and the picture's proportions,
  // centred. False (and nothing drawn) when the answer has no usable picture or it cannot be
  // decoded: the question then shows its text.
  bool draw(QPainter& painter, const std::string& answer, QPoint cell, int cellSize, int field);

 private:
  const PictureBase* base_;
  const DefinitionRows* rows_;
  CodePage cp_;
  std::map<int, BasePicture> decoded_;  // a picture shown in several cells is decoded once
  std::map<int, bool> failed_;
};

// The base a picture build draws from: when "Рисунки" (CheckBox42) is on, the base of homeDir.
// No base (neither file there): no pictures. A damaged base (or one of its two files missing)
// switches the setting off, so that the puzzle is built without
// pictures and the reason (Russian, UTF-8, naming the file) is told once, in `warning`.
const PictureBase* PicturesForBuild(const std::string& homeDir, Settings& settings, PictureBase& base,
                                    std::string& warning);

}  // namespace zg
