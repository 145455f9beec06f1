#pragma once
// The puzzle picture written to files through Qt's own writers: SVG (Qt SVG), PDF (an A4
// page, vector, fonts embedded) and PNG at a chosen resolution.
#include <QString>
#include <string>

#include "render/puzzle_picture.h"

namespace zg {

enum class PictureFormat { Svg, Pdf, Png };

// "svg", "pdf", "png" (any case); false for another name.
bool PictureFormatOf(const std::string& name, PictureFormat& format);

inline constexpr int kMinExportDpi = 72;
inline constexpr int kMaxExportDpi = 1200;
inline constexpr int kDefaultExportDpi = 300;
// The largest side of a PNG, in pixels, so that a large puzzle at a high resolution does not
// ask for gigabytes.
inline constexpr int kMaxPngSide = 20000;

// The size of the PNG of a picture at dpi: the nominal size is taken at 96 pixels per inch.
QSize PngSize(const PuzzlePicture& picture, int dpi);

// Writes the picture to path (through a temporary file and a rename). On failure error says
// why, in Russian (UTF-8).
bool WritePicture(const PuzzlePicture& picture, PictureFormat format, int dpi, const std::string& path,
                  const QString& title, std::string& error);

// Replays the picture scaled into the target rectangle, keeping its proportions and centred.
void PlayPicture(QPainter& painter, const PuzzlePicture& picture, const QRectF& target);

}  // namespace zg
