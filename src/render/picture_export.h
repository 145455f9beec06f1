#pragma once
// The puzzle picture written to files: SVG (Qt SVG), PDF (an A4 page, vector, fonts embedded),
// PNG and BMP at a chosen resolution (Qt's image writer) and EMF (metafile_export.h). WMF is
// known by name and refused with the reason (kNoWmfMessage).
#include <QString>
#include <string>

#include "render/puzzle_picture.h"

namespace zg {

enum class PictureFormat { Svg, Pdf, Png, Bmp, Wmf, Emf };

// "svg", "pdf", "png", "bmp", "wmf", "emf" (any case); false for another name.
bool PictureFormatOf(const std::string& name, PictureFormat& format);

inline constexpr int kMinExportDpi = 72;
inline constexpr int kMaxExportDpi = 1200;
inline constexpr int kDefaultExportDpi = 300;
// The largest side of a PNG, in pixels, so that a large puzzle at a high resolution does not
// ask for gigabytes.
inline constexpr int kMaxPngSide = 20000;

// The size of the PNG of a picture at dpi: the nominal size is taken at 96 pixels per inch.
QSize PngSize(const PuzzlePicture& picture, int dpi);

// Whether the resolution applies to the format (the raster ones and PDF).
bool FormatTakesDpi(PictureFormat format);

// The file's bytes, as WritePicture writes them.
bool EncodePicture(const PuzzlePicture& picture, PictureFormat format, int dpi, const QString& title,
                   QByteArray& bytes, std::string& error);

// Writes the picture to path (through a temporary file and a rename). On failure error says
// why, in Russian (UTF-8).
bool WritePicture(const PuzzlePicture& picture, PictureFormat format, int dpi, const std::string& path,
                  const QString& title, std::string& error);

// Replays the picture scaled into the target rectangle, keeping its proportions and centred.
void PlayPicture(QPainter& painter, const PuzzlePicture& picture, const QRectF& target);

}  // namespace zg
