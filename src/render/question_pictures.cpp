/*
 * Picks the picture for an answer and paints it scaled into a question cell. PicturesForBuild
 * opens the base and returns null when the build must go without pictures. QuestionPictures::draw
 * asks pictureOf for an index and then keeps the decoded picture, or the failure, under that
 * index, so further cells with the same picture do not load it again.
 */
#include "render/question_pictures.h"

#include <cmath>

#include "base/textfile.h"
#include "model/settings.h"
#include "words/definition_list.h"
#include "words/picture_base.h"

namespace zg {

const PictureBase* PicturesForBuild(const std::string& homeDir, Settings& settings, PictureBase& base,
                                    std::string& warning) {
  warning.clear();
  if (!settings.flag("CheckBox42")) return nullptr;
  // Without a base there is nothing to show; only a damaged one is worth a word.
  if (!FileExists(JoinPath(homeDir, kPictureIndexFile)) && !FileExists(JoinPath(homeDir, kPictureStoreFile)))
    return nullptr;
  std::string error;
  if (OpenPictureBase(homeDir, base, error)) return &base;
  settings.setFlag("CheckBox42", false);
  warning = error + ". Рисунки в сканворде не показаны; настройка «Рисунки» выключена.";
  return nullptr;
}

int QuestionPictures::pictureOf(const std::string& answer) const {
  if (!base_) return -1;
  const int t = base_->index.find(PictureNameOf(answer));
  if (t < 0 || !rows_) return t;
  const std::string word = ToUtf8(answer, cp_);
  const int column = rows_->wordColumn();
  // A single row of this word without "*" vetoes the picture, so the index is returned only after
  // no such row is found.
  for (const auto& row : rows_->rows) {
    std::string_view shown = row[static_cast<size_t>(column)];
    // A word written as "кот" in double quotes is compared without them; the closing quote is
    // dropped only if there was an opening one.
    if (!shown.empty() && shown.front() == '"') {
      shown.remove_prefix(1);
      if (!shown.empty() && shown.back() == '"') shown.remove_suffix(1);
    }
    if (shown == word && row[0] != "*") return -1;
  }
  return t;
}

bool QuestionPictures::draw(QPainter& painter, const std::string& answer, QPoint cell, int cellSize, int field) {
  const int t = pictureOf(answer);
  if (t < 0 || failed_.count(t)) return false;
  auto it = decoded_.find(t);
  if (it == decoded_.end()) {
    BasePicture picture;
    std::string error;
    if (!LoadBasePicture(*base_, t, picture, error)) {
      failed_[t] = true;
      return false;
    }
    it = decoded_.emplace(t, std::move(picture)).first;
  }
  const BasePicture& picture = it->second;
  const double w = std::abs(picture.size().width()), h = std::abs(picture.size().height());
  const double m = std::max(w, h);
  // With cellSize 90, field 5 and a 200 by 100 picture, inner is 80, the drawn size 80 by 40 and
  // the offsets 5 and 25.
  const int inner = cellSize - 2 * field;
  const int pw = static_cast<int>(std::nearbyint(inner * w / m));
  const int ph = static_cast<int>(std::nearbyint(inner * h / m));
  painter.save();
  picture.draw(painter, QRectF(cell.x() + (cellSize - pw) / 2, cell.y() + (cellSize - ph) / 2, pw, ph));
  painter.restore();
  return true;
}

}  // namespace zg
