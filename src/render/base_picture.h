#pragma once
// One picture of the picture base, decoded for drawing. Metafiles are turned into SVG by Debian's
// libraries (EMF by libemf2svg, WMF by libwmf's SVG device) and drawn through Qt SVG, so they
// stay vector pictures inside the recorded puzzle picture; SVG is drawn as it is and PNG as an
// image.
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <memory>
#include <string>
#include <string_view>

#include "words/picture_base.h"

class QSvgRenderer;

namespace zg {

class BasePicture {
 public:
  BasePicture();
  ~BasePicture();
  BasePicture(BasePicture&&) noexcept;
  BasePicture& operator=(BasePicture&&) noexcept;

  bool isNull() const { return kind_ == PictureKind::Unknown; }
  PictureKind kind() const { return kind_; }
  // Width and height in the picture's own units; both positive for a decoded picture.
  QSizeF size() const { return size_; }
  // Stretches the picture into `target`.
  void draw(QPainter& painter, const QRectF& target) const;
  // The picture scaled to fit `box` (keeping its proportions) on a transparent background.
  QImage image(QSize box) const;
  // The SVG that a metafile was turned into (empty for PNG).
  const QByteArray& svg() const { return svg_; }

 private:
  friend bool DecodeBasePicture(std::string_view bytes, BasePicture& out, std::string& error);
  PictureKind kind_ = PictureKind::Unknown;
  QSizeF size_;
  QByteArray svg_;
  QImage raster_;
  std::unique_ptr<QSvgRenderer> renderer_;
};

// False, with the reason in Russian (UTF-8), for bytes that are no picture or that the decoder
// rejects, or for a picture without a size.
bool DecodeBasePicture(std::string_view bytes, BasePicture& out, std::string& error);

// Picture k of an open base, read and decoded; the error names the picture.
bool LoadBasePicture(const PictureBase& base, int k, BasePicture& out, std::string& error);

}  // namespace zg
