#include "render/base_picture.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <cstdint>

#include "base/codepage.h"
#include "render/metafile_ops.h"

namespace zg {
namespace {

// Every fixture is a red rectangle twice as wide as high.
std::string SvgFixture() {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\" viewBox=\"0 0 200 100\">"
         "<rect width=\"200\" height=\"100\" fill=\"#ff0000\"/></svg>";
}

std::string PngFixture() {
  QImage img(200, 100, QImage::Format_RGB32);
  img.fill(QColor(255, 0, 0));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  img.save(&buffer, "PNG");
  return bytes.toStdString();
}

// An EMF as the program's own metafile writer (libEMF) makes it.
std::string EmfFixture() {
  MetaOp rect;
  rect.kind = MetaOp::Rect;
  rect.points = {{0, 0}, {200, 100}};
  rect.brush = 0xff0000;
  rect.filled = true;
  std::string bytes, error;
  EXPECT_TRUE(WriteEmfOps({rect}, 200, 100, "test", bytes, error)) << error;
  return bytes;
}

void Word(std::string& out, uint16_t v) {
  out += static_cast<char>(v & 0xff);
  out += static_cast<char>(v >> 8);
}
void Dword(std::string& out, uint32_t v) {
  Word(out, static_cast<uint16_t>(v & 0xffff));
  Word(out, static_cast<uint16_t>(v >> 16));
}

// A Windows metafile with the placeable header, written record by record: window 200 × 100, a
// solid red brush and no pen, one rectangle over the whole window.
std::string WmfFixture() {
  std::string placeable;
  Dword(placeable, 0x9AC6CDD7);
  for (uint16_t v : {uint16_t{0}, uint16_t{0}, uint16_t{0}, uint16_t{200}, uint16_t{100}, uint16_t{1440}})
    Word(placeable, v);
  Dword(placeable, 0);
  uint16_t sum = 0;
  for (size_t k = 0; k < placeable.size(); k += 2)
    sum ^= static_cast<uint16_t>(static_cast<unsigned char>(placeable[k]) | (static_cast<unsigned char>(placeable[k + 1]) << 8));
  Word(placeable, sum);

  std::string records;
  auto record = [&](uint16_t function, std::initializer_list<uint16_t> params) {
    Dword(records, static_cast<uint32_t>(3 + params.size()));
    Word(records, function);
    for (uint16_t p : params) Word(records, p);
  };
  record(0x020B, {0, 0});          // SetWindowOrg
  record(0x020C, {100, 200});      // SetWindowExt (height, width)
  record(0x02FC, {0, 0x00FF, 0, 0});  // CreateBrushIndirect: solid, COLORREF red, no hatch
  record(0x012D, {0});             // SelectObject (the brush)
  record(0x02FA, {5, 0, 0, 0, 0});  // CreatePenIndirect: PS_NULL, the outline left out
  record(0x012D, {1});             // SelectObject (the pen)
  record(0x041B, {100, 200, 0, 0});  // Rectangle (bottom, right, top, left)
  record(0x0000, {});              // end of file

  std::string header;
  Word(header, 1);       // in memory
  Word(header, 9);       // header words
  Word(header, 0x0300);  // version
  Dword(header, static_cast<uint32_t>(9 + records.size() / 2));
  Word(header, 2);  // objects
  Dword(header, 7);  // longest record
  Word(header, 0);
  return placeable + header + records;
}

struct BasePictureTest : ::testing::Test {
};

bool IsRed(QRgb c) { return qAlpha(c) > 200 && qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60; }

TEST_F(BasePictureTest, EveryKindDecodesToItsPicture) {
  struct Case {
    const char* what;
    std::string bytes;
    PictureKind kind;
  } cases[] = {
      {"svg", SvgFixture(), PictureKind::Svg},
      {"png", PngFixture(), PictureKind::Png},
      {"emf", EmfFixture(), PictureKind::Emf},
      {"wmf", WmfFixture(), PictureKind::Wmf},
  };
  for (const Case& c : cases) {
    BasePicture pic;
    std::string error;
    ASSERT_TRUE(DecodeBasePicture(c.bytes, pic, error)) << c.what << ": " << error;
    EXPECT_EQ(pic.kind(), c.kind) << c.what;
    EXPECT_NEAR(pic.size().width() / pic.size().height(), 2.0, 0.05) << c.what;
    // The 240 × 240 box of the picture viewer: 240 × 120.
    const QImage img = pic.image(QSize(240, 240));
    ASSERT_FALSE(img.isNull()) << c.what;
    EXPECT_EQ(img.width(), 240) << c.what;
    EXPECT_NEAR(img.height(), 120, 1) << c.what;
    EXPECT_TRUE(IsRed(img.pixel(120, 60))) << c.what << ": " << std::hex << img.pixel(120, 60);
    EXPECT_TRUE(IsRed(img.pixel(20, 20))) << c.what << ": " << std::hex << img.pixel(20, 20);
  }
}

TEST_F(BasePictureTest, BrokenPicturesAreRefusedWithAReason) {
  std::string cutPng = PngFixture();
  cutPng.resize(30);
  std::string emfBody = EmfFixture();
  emfBody.resize(120);
  struct Case {
    const char* what;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"text", "привет", "это не рисунок"},
      {"cut png", cutPng, "PNG не прочитан"},
      {"svg without content", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect", "SVG"},
      {"svg without size", "<svg xmlns=\"http://www.w3.org/2000/svg\"></svg>", "нет размера"},
      {"cut emf", emfBody, "EMF"},
  };
  for (const Case& c : cases) {
    BasePicture pic;
    std::string error;
    EXPECT_FALSE(DecodeBasePicture(c.bytes, pic, error)) << c.what;
    EXPECT_TRUE(pic.isNull()) << c.what;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
  }
}

}  // namespace
}  // namespace zg

namespace zg {
namespace {

// The shipped flags: every picture reads and decodes, keeps the 4:3 shape of its flag, and the
// countries a scanword most often asks for are there.
TEST_F(BasePictureTest, ShippedFlagsAllDecode) {
  PictureBase base;
  std::string error;
  ASSERT_TRUE(OpenPictureBase(ZAGADNIK_DATA, base, error)) << error;
  EXPECT_GE(base.index.count(), 150);
  for (const char* country : {"франция", "россия", "япония", "канада", "италия"})
    EXPECT_GE(base.index.find(Cp(country)), 0) << country;
  for (int k = 0; k < base.index.count(); ++k) {
    BasePicture pic;
    ASSERT_TRUE(LoadBasePicture(base, k, pic, error)) << error;
    const std::string name = ToUtf8(base.index.names[static_cast<size_t>(k)]);
    EXPECT_TRUE(pic.kind() == PictureKind::Svg || pic.kind() == PictureKind::Png) << name;
    EXPECT_NEAR(pic.size().width() / pic.size().height(), 4.0 / 3.0, 0.01) << name;
    // Drawn, the flag covers its box: no corner is left transparent.
    const QImage img = pic.image(QSize(64, 48));
    for (QPoint corner : {QPoint(2, 2), QPoint(61, 2), QPoint(2, 45), QPoint(61, 45)})
      EXPECT_GT(qAlpha(img.pixel(corner)), 200) << name << " " << corner.x() << "," << corner.y();
  }
}

}  // namespace
}  // namespace zg
