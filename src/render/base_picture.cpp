/*
 * Decodes the bytes of a picture into something that QPainter can draw at any size. EMF and WMF
 * pass a record check and a converter that yields SVG, SVG bytes are taken as they are, and both
 * end in a QSvgRenderer, while PNG ends in a QImage. DecodeBasePicture builds the result in a
 * local object and moves it out only when all checks have passed. LoadBasePicture puts reading
 * from the base in front and names the picture in decoding errors.
 */
#include "render/base_picture.h"

#include <QSvgRenderer>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "base/codepage.h"

#include <emf2svg.h>
extern "C" {
#include <libwmf/api.h>
#include <libwmf/svg.h>
}

namespace zg {

namespace {

// EMF to SVG in memory. libemf2svg takes the bytes by a non-const pointer but does not change
// them; a copy keeps that promise out of our hands.
bool EmfToSvg(std::string_view bytes, QByteArray& svg, std::string& error) {
  std::vector<char> input(bytes.begin(), bytes.end());
  generatorOptions options{};
  options.nameSpace = nullptr;
  options.verbose = false;
  options.emfplus = true;
  options.svgDelimiter = true;
  options.imgWidth = 0;
  options.imgHeight = 0;
  char* out = nullptr;
  size_t length = 0;
  const int ok = emf2svg(input.data(), input.size(), &out, &length, &options);
  // The output buffer comes from the C allocator and is ours to free on failure too; std::free
  // accepts null, so one path serves all three cases.
  if (!ok || !out || length == 0) {
    std::free(out);
    error = "метафайл EMF не прочитан (libemf2svg отверг его)";
    return false;
  }
  // QByteArray copies the bytes here, which is why the buffer can be freed right after.
  svg = QByteArray(out, static_cast<qsizetype>(length));
  std::free(out);
  return true;
}

// WMF to SVG through libwmf's SVG device, written into a memory stream.
bool WmfToSvg(std::string_view bytes, QByteArray& svg, std::string& error) {
  // The vector lives until the function returns, so the memory reader opened on it has its bytes
  // until wmf_mem_close.
  std::vector<unsigned char> input(bytes.begin(), bytes.end());
  wmfAPI* api = nullptr;
  wmfAPI_Options options{};
  options.function = wmf_svg_function;
  const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL;
  if (wmf_api_create(&api, flags, &options) != wmf_E_None) {
    // Creation can fail after the API object was allocated, so a non-null pointer is still
    // released.
    if (api) wmf_api_destroy(api);
    error = "метафайл WMF не прочитан (libwmf не запустилась)";
    return false;
  }
  bool ok = false;
  wmfD_Rect bbox{};
  wmf_svg_t* device = WMF_SVG_GetData(api);
  if (wmf_mem_open(api, input.data(), static_cast<long>(input.size())) == wmf_E_None) {
    // The picture in twips: the placeable header's usual unit, fine enough for any drawing.
    unsigned int width = 0, height = 0;
    // The scan finds the bounding box, from which the size is computed, and both must be in the
    // device before wmf_play writes the SVG. A zero width or height ends as a failure because ok
    // stays false.
    if (wmf_scan(api, 0, &bbox) == wmf_E_None && wmf_display_size(api, &width, &height, 1440, 1440) == wmf_E_None &&
        width > 0 && height > 0) {
      device->bbox = bbox;
      device->width = width;
      device->height = height;
      device->Description = const_cast<char*>("");
      device->out = wmf_stream_create(api, nullptr);
      if (device->out && wmf_play(api, 0, &bbox) == wmf_E_None) ok = true;
      // The stream is closed even when playing failed; ok then keeps the partial text from being
      // used.
      if (device->out) {
        char* text = nullptr;
        unsigned long length = 0;
        wmf_stream_destroy(api, device->out, &text, &length);
        device->out = nullptr;
        // The text is copied before wmf_api_destroy below releases the allocator that owns it.
        if (ok && text && length > 0) svg = QByteArray(text, static_cast<qsizetype>(length));
        else ok = false;
        // The memory stream's buffer belongs to the library's allocator, freed with the API.
      }
    }
    wmf_mem_close(api);
  }
  wmf_api_destroy(api);
  if (!ok) error = "метафайл WMF не прочитан (libwmf отвергла его)";
  return ok;
}

}  // namespace

// The special members are defined here and not in the header because unique_ptr needs the full
// QSvgRenderer type to destroy it, and the header only declares that class.
BasePicture::BasePicture() = default;
BasePicture::~BasePicture() = default;
BasePicture::BasePicture(BasePicture&&) noexcept = default;
BasePicture& BasePicture::operator=(BasePicture&&) noexcept = default;

// A picture has either a renderer or a raster; a null one has neither and draws nothing.
void BasePicture::draw(QPainter& painter, const QRectF& target) const {
  if (renderer_) {
    // The picture's own frame clips it, as an SVG viewport does.
    painter.save();
    painter.setClipRect(target, Qt::IntersectClip);
    renderer_->render(&painter, target);
    painter.restore();
  }
  else if (!raster_.isNull()) painter.drawImage(target, raster_);
}

QImage BasePicture::image(QSize box) const {
  if (isNull() || box.isEmpty()) return {};
  // A 200 x 100 picture in a 50 x 50 box gives 50 x 25. A very flat one, 1000 x 1, would round to
  // height 0, so each side is raised to at least 1 pixel.
  const QSize size = size_.scaled(QSizeF(box), Qt::KeepAspectRatio).toSize().expandedTo(QSize(1, 1));
  QImage img(size, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  draw(p, QRectF(QPointF(0, 0), QSizeF(size)));
  // The painter must finish with the image before it is handed out.
  p.end();
  return img;
}

bool DecodeBasePicture(std::string_view bytes, BasePicture& out, std::string& error) {
  // The caller's picture is emptied first, so after a failed decode it is null rather than the
  // previous picture.
  out = BasePicture{};
  BasePicture pic;
  const PictureKind kind = PictureKindOf(bytes);
  switch (kind) {
    case PictureKind::Unknown:
      error = "это не рисунок EMF, WMF, SVG или PNG";
      return false;
    case PictureKind::Emf:
      // The order matters: the record check runs first, and a false result keeps the bytes from
      // reaching the converter.
      if (!MetafileRecordsSound(bytes, error) || !EmfToSvg(bytes, pic.svg_, error)) return false;
      break;
    case PictureKind::Wmf:
      if (!MetafileRecordsSound(bytes, error) || !WmfToSvg(bytes, pic.svg_, error)) return false;
      break;
    case PictureKind::Svg:
      pic.svg_ = QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
      break;
    case PictureKind::Png:
      if (!pic.raster_.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()),
                                    "PNG")) {
        error = "рисунок PNG не прочитан";
        return false;
      }
      pic.size_ = QSizeF(pic.raster_.size());
      break;
  }
  // PNG skips this block, having set its size above. Empty SVG bytes skip it as well and then fail
  // the size test, since a default QSizeF is not positive.
  if (!pic.svg_.isEmpty()) {
    pic.renderer_ = std::make_unique<QSvgRenderer>(pic.svg_);
    if (!pic.renderer_->isValid()) {
      error = std::string("рисунок ") + PictureKindName(kind) + " не прочитан: в нём нет правильного SVG";
      return false;
    }
    // The size is the SVG's width and height (its viewBox when it gives none); a viewBox of other
    // proportions is fitted into it, centred, as SVG readers do.
    pic.size_ = QSizeF(pic.renderer_->defaultSize());
    pic.renderer_->setAspectRatioMode(Qt::KeepAspectRatio);
  }
  // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
  if (!(pic.size_.width() > 0) || !(pic.size_.height() > 0)) {
    error = std::string("у рисунка ") + PictureKindName(kind) + " нет размера";
    return false;
  }
  // The kind is set last because isNull() tests it: a picture that is not null has a size and
  // something to draw.
  pic.kind_ = kind;
  out = std::move(pic);
  return true;
}

bool LoadBasePicture(const PictureBase& base, int k, BasePicture& out, std::string& error) {
  std::string bytes;
  if (!base.read(k, bytes, error)) return false;
  if (!DecodeBasePicture(bytes, out, error)) {
    // The decoder's reason is kept at the end of the message. An error from read() goes to the
    // caller unchanged, and in that case out is not touched.
    error = "Рисунок «" + ToUtf8(base.index.names[static_cast<size_t>(k)]) + "» из «" + base.storePath + "»: " + error;
    return false;
  }
  return true;
}

}  // namespace zg
