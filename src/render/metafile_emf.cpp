// EMF through libEMF, which writes the records of the Windows drawing calls it offers.
#include <cmath>
#include <cstdio>
#include <memory>

#include "render/metafile_ops.h"

#include <libEMF/emf.h>

namespace zg {

namespace {

// COLORREF keeps red in the low byte while the operations carry 0xRRGGBB, so red and blue trade
// places: 0xFF8000 becomes 0x0080FF.
COLORREF ColourOf(uint32_t rgb) {
  return static_cast<COLORREF>(((rgb >> 16) & 0xff) | (rgb & 0xff00) | ((rgb & 0xff) << 16));
}

// UTF-8 to UTF-16, as the wide calls take it.
std::u16string Wide(const std::string& s) {
  std::u16string out;
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    char32_t cp = c;
    int extra = 0;
    // The lead byte tells how many continuation bytes follow; the longest form is tested first
    // because its lead also passes the lower tests. Each continuation adds six bits: D0 AF gives
    // 0x10, then 0x10 << 6 | 0x2F = 0x42F. The loop's bound keeps a sequence cut off at the end
    // from reading past the string.
    if (c >= 0xF0) cp = c & 0x07, extra = 3;
    else if (c >= 0xE0) cp = c & 0x0F, extra = 2;
    else if (c >= 0xC0) cp = c & 0x1F, extra = 1;
    for (int k = 1; k <= extra && i + static_cast<size_t>(k) < s.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
    i += static_cast<size_t>(extra) + 1;
    // Codes above 0xFFFF take a surrogate pair: U+1F600 less 0x10000 is 0xF600, which splits into
    // D83D and DE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

}  // namespace

// Replays the operations into a temporary file and reads it back. On failure it returns false with
// a message in error; bytes stays untouched until the metafile has been closed.
bool WriteEmfOps(const std::vector<MetaOp>& ops, int width, int height, const std::string& title,
                 std::string& bytes, std::string& error) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::tmpfile(), &std::fclose);
  if (!file) {
    error = "не удалось открыть временный файл для метафайла";
    return false;
  }
  // The frame in hundredths of a millimetre; the logical units are pixels at 96 per inch.
  const RECT frame{0, 0, static_cast<LONG>(std::lround(width * 2540.0 / 96)),
                   static_cast<LONG>(std::lround(height * 2540.0 / 96))};
  // Two null-terminated strings, program and title, and one more null to end the list.
  std::u16string description = Wide("Загадник") + u'\0' + Wide(title) + u'\0' + u'\0';
  HDC dc = CreateEnhMetaFileWithFILEW(0, file.get(), &frame, reinterpret_cast<LPCWSTR>(description.c_str()));
  if (!dc) {
    error = "libEMF не создала метафайл";
    return false;
  }
  // The window is the picture in its units; the viewport spans the frame on libEMF's reference
  // device, whatever its resolution.
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, width, height, nullptr);
  // frame / 100 is millimetres, and HORZRES / HORZSIZE is device pixels per millimetre. A picture
  // 96 wide has frame.right 2540, or 25.4 mm; on a device of 1024 pixels over 320 mm the viewport
  // is 81 wide.
  SetViewportExtEx(dc,
                   static_cast<INT>(std::lround(frame.right / 100.0 * GetDeviceCaps(dc, HORZRES) / GetDeviceCaps(dc, HORZSIZE))),
                   static_cast<INT>(std::lround(frame.bottom / 100.0 * GetDeviceCaps(dc, VERTRES) / GetDeviceCaps(dc, VERTSIZE))),
                   nullptr);
  SetBkMode(dc, TRANSPARENT);
  SetTextAlign(dc, TA_BASELINE | TA_LEFT);
  const HGDIOBJ nullPen = GetStockObject(NULL_PEN), nullBrush = GetStockObject(NULL_BRUSH);
  const HGDIOBJ firstPen = SelectObject(dc, nullPen), firstBrush = SelectObject(dc, nullBrush);
  HGDIOBJ firstFont = 0;
  HFONT font = 0;
  std::string lastFace;
  int lastHeight = -1;
  for (const MetaOp& op : ops) {
    const auto& pt = op.points;
    if (op.kind == MetaOp::Text) {
      // One font serves consecutive texts of the same face and height; the start value -1 forces
      // the first to be made.
      if (op.face != lastFace || op.fontHeight != lastHeight) {
        const std::u16string face = Wide(op.face);
        // A negative height asks for the em size, not the cell height, which matches a font's
        // pixel size.
        HFONT next = CreateFontW(-op.fontHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                                 reinterpret_cast<LPCWSTR>(face.c_str()));
        const HGDIOBJ old = SelectObject(dc, next);
        if (!firstFont) firstFont = old;
        // The former font can go only after SelectObject has put the next one in its place.
        if (font) DeleteObject(font);
        font = next;
        lastFace = op.face, lastHeight = op.fontHeight;
      }
      SetTextColor(dc, ColourOf(op.pen));
      const std::u16string text = Wide(op.text);
      ExtTextOutW(dc, pt[0].first, pt[0].second, 0, nullptr, reinterpret_cast<LPCWSTR>(text.c_str()),
                  static_cast<UINT>(text.size()), nullptr);
      continue;
    }
    // Without a pen a line shows nothing, whereas the other shapes may still have a fill.
    if (op.kind == MetaOp::Line && op.penWidth <= 0) continue;
    const HGDIOBJ pen =
        op.penWidth > 0 ? CreatePen(PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_MITER, op.penWidth, ColourOf(op.pen)) : nullPen;
    const HGDIOBJ brush = op.filled ? CreateSolidBrush(ColourOf(op.brush)) : nullBrush;
    const HGDIOBJ oldPen = SelectObject(dc, pen), oldBrush = SelectObject(dc, brush);
    switch (op.kind) {
      case MetaOp::Rect: Rectangle(dc, pt[0].first, pt[0].second, pt[1].first, pt[1].second); break;
      case MetaOp::Ellipse: Ellipse(dc, pt[0].first, pt[0].second, pt[1].first, pt[1].second); break;
      case MetaOp::Line:
        MoveToEx(dc, pt[0].first, pt[0].second, nullptr);
        LineTo(dc, pt[1].first, pt[1].second);
        break;
      case MetaOp::Polygon:
      case MetaOp::Polyline: {
        std::vector<POINT> points;
        for (const auto& [x, y] : pt) points.push_back(POINT{x, y});
        if (op.kind == MetaOp::Polygon) Polygon(dc, points.data(), static_cast<INT>(points.size()));
        else Polyline(dc, points.data(), static_cast<INT>(points.size()));
        break;
      }
      case MetaOp::Text: break;
    }
    // A selected object must not be deleted, so the old pair goes back first. The stock pen and
    // brush serve later operations and are kept.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    if (pen != nullPen) DeleteObject(pen);
    if (brush != nullBrush) DeleteObject(brush);
  }
  if (firstFont) SelectObject(dc, firstFont);
  if (font) DeleteObject(font);
  SelectObject(dc, firstPen);
  SelectObject(dc, firstBrush);
  const HENHMETAFILE meta = CloseEnhMetaFileWithFILE(dc);
  if (!meta) {
    error = "libEMF не закончила метафайл";
    return false;
  }
  DeleteEnhMetaFile(meta);
  // The stream turns from writing to reading here, which C allows only after a flush or a
  // reposition.
  std::fflush(file.get());
  std::rewind(file.get());
  bytes.clear();
  char chunk[65536];
  for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, file.get())) > 0;) bytes.append(chunk, n);
  if (bytes.empty()) {
    error = "libEMF записала пустой метафайл";
    return false;
  }
  return true;
}

}  // namespace zg
