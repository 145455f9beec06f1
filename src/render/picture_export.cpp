/*
 * Encodes a recorded picture into one export format in memory and then writes the bytes to a path.
 * The SVG, PDF, PNG and BMP branches of EncodePicture differ in the paint device and the target
 * rectangle they set up; PlayPicture then fits the same recording into that rectangle. EMF is
 * passed on to EncodeEmf, and WMF ends with an error text. WritePicture turns to the path only
 * once encoding has succeeded, so a failed encoding leaves what stood there as it was.
 */
#include "render/picture_export.h"

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

#include "base/textfile.h"
#include "render/metafile_export.h"

namespace zg {

// An unknown name returns false and leaves format as the caller had it.
bool PictureFormatOf(const std::string& name, PictureFormat& format) {
  const QString n = QString::fromStdString(name).toLower();
  if (n == "svg") format = PictureFormat::Svg;
  else if (n == "pdf") format = PictureFormat::Pdf;
  else if (n == "png") format = PictureFormat::Png;
  else if (n == "bmp") format = PictureFormat::Bmp;
  else if (n == "wmf") format = PictureFormat::Wmf;
  else if (n == "emf") format = PictureFormat::Emf;
  else return false;
  return true;
}

// At 96 dpi this gives the nominal size back; a picture 960 wide at 300 dpi becomes 960 * 300 / 96
// = 3000 pixels.
QSize PngSize(const PuzzlePicture& picture, int dpi) {
  return {static_cast<int>(std::lround(picture.width * dpi / 96.0)),
          static_cast<int>(std::lround(picture.height * dpi / 96.0))};
}

void PlayPicture(QPainter& painter, const PuzzlePicture& picture, const QRectF& target) {
  const double w = picture.frame.width, h = picture.frame.height;
  if (w <= 0 || h <= 0) return;
  // The smaller ratio keeps the whole frame inside the target: a 1000 × 500 frame in a 400 × 400
  // target gets 0.4, is drawn 400 × 200 and moves down by 100. The move has to precede the
  // scaling, as it is counted in target units.
  const double scale = std::min(target.width() / w, target.height() / h);
  painter.save();
  painter.translate(target.left() + (target.width() - w * scale) / 2, target.top() + (target.height() - h * scale) / 2);
  painter.scale(scale, scale);
  // A QPicture replays itself at the resolution of the device it lands on; the scale above
  // already gives its size, so that adjustment is taken back.
  if (const QPaintDevice* device = painter.device(); device && device->logicalDpiX() > 0 && device->logicalDpiY() > 0)
    painter.scale(double(picture.picture.logicalDpiX()) / device->logicalDpiX(),
                  double(picture.picture.logicalDpiY()) / device->logicalDpiY());
  painter.drawPicture(0, 0, picture.picture);
  painter.restore();
}

bool FormatTakesDpi(PictureFormat format) {
  return format == PictureFormat::Pdf || format == PictureFormat::Png || format == PictureFormat::Bmp;
}

bool EncodePicture(const PuzzlePicture& picture, PictureFormat format, int dpi, const QString& title,
                   QByteArray& bytes, std::string& error) {
  if (picture.empty()) {
    error = "в сетке нет ни одной клетки: рисовать нечего";
    return false;
  }
  bytes.clear();
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  switch (format) {
    case PictureFormat::Svg: {
      QSvgGenerator svg;
      svg.setOutputDevice(&buffer);
      svg.setSize(QSize(picture.width, picture.height));
      svg.setViewBox(QRect(0, 0, picture.width, picture.height));
      svg.setTitle(title);
      svg.setDescription(title);
      QPainter p(&svg);
      PlayPicture(p, picture, QRectF(0, 0, picture.width, picture.height));
      // Ending the painter makes the generator write the end of the document, which needs the
      // buffer still open.
      p.end();
      break;
    }
    case PictureFormat::Pdf: {
      QPdfWriter pdf(&buffer);
      pdf.setTitle(title);
      pdf.setCreator("Загадник");
      pdf.setResolution(std::clamp(dpi, kMinExportDpi, kMaxExportDpi));
      pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                    QPageLayout::Millimeter));
      QPainter p(&pdf);
      // The whole page width between the margins; a long picture is made smaller to fit the page.
      const QRect area = pdf.pageLayout().paintRectPixels(pdf.resolution());
      const double fullWidth = area.width();
      const double heightAtWidth = fullWidth * picture.frame.height / picture.frame.width;
      // The height is capped at the printable area, and PlayPicture then shrinks and centres a
      // picture too long for it; a shorter one gets a target of its own height and so starts at
      // the top margin.
      QRectF target(0, 0, fullWidth, std::min<double>(heightAtWidth, area.height()));
      PlayPicture(p, picture, target);
      p.end();
      break;
    }
    case PictureFormat::Wmf:
      error = kNoWmfMessage;
      return false;
    case PictureFormat::Emf:
      return EncodeEmf(picture, title, bytes, error);
    case PictureFormat::Png:
    case PictureFormat::Bmp: {
      const QSize size = PngSize(picture, dpi);
      // Checked before the image is created, since dpi is not clamped here as it is for PDF; a
      // size rounded down to zero is refused as well.
      if (size.width() > kMaxPngSide || size.height() > kMaxPngSide || size.isEmpty()) {
        error = "рисунок " + std::to_string(size.width()) + " × " + std::to_string(size.height()) +
                " точек больше предела " + std::to_string(kMaxPngSide) + " по стороне; уменьшите --dpi";
        return false;
      }
      QImage image(size, QImage::Format_RGB32);
      image.fill(Qt::white);
      // The image stores its resolution in dots per metre: 300 dpi becomes 300 / 0.0254 = 11811,
      // which lets a reader work out the nominal size again.
      const int dpm = static_cast<int>(std::lround(dpi / 0.0254));
      image.setDotsPerMeterX(dpm);
      image.setDotsPerMeterY(dpm);
      QPainter p(&image);
      p.setRenderHint(QPainter::Antialiasing);
      p.setRenderHint(QPainter::TextAntialiasing);
      PlayPicture(p, picture, QRectF(0, 0, size.width(), size.height()));
      p.end();
      const char* kind = format == PictureFormat::Png ? "PNG" : "BMP";
      if (!image.save(&buffer, kind)) {
        error = std::string("не удалось записать ") + kind;
        return false;
      }
      break;
    }
  }
  buffer.close();
  return true;
}

bool WritePicture(const PuzzlePicture& picture, PictureFormat format, int dpi, const std::string& path,
                  const QString& title, std::string& error) {
  QByteArray bytes;
  if (!EncodePicture(picture, format, dpi, title, bytes, error)) return false;
  return WriteFileAtomic(path, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), &error);
}

}  // namespace zg
