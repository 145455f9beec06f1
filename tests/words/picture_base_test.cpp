/*
 * Checks a picture store kept in two files: DB.dat, an index of fixed-length records closed by a
 * check record, and DB.pic, the picture bytes one after another. The tests build index bytes by
 * hand to try the parser, identify pictures by their first bytes, and then add, open and read in a
 * temporary folder. Refused additions must leave the files as they were. The last part builds
 * small EMF and WMF files and checks that faults in their record chain are found.
 */
#include "words/picture_base.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "base/codepage.h"
#include "base/textfile.h"
#include "dictionary/dictionary_test_support.h"

namespace zg {
namespace {

using testing::TempDirTest;

const std::string kSvg = "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"3\"/>";
// The signature followed by filler. That is enough for code that goes by the first bytes, though
// no decoder could draw it.
const std::string kPng = std::string("\x89PNG\r\n\x1A\n", 8) + std::string(20, 'x');

// One index record written by hand: count byte, stored name, size.
std::string Record(int count, const std::string& stored, int32_t size) {
  // A record is 28 bytes: the count at 0, up to 23 name bytes from 1, and the size at 24..27,
  // lowest byte first. The count is given separately from the name so that tests can make the two
  // disagree.
  std::string r(28, '\0');
  r[0] = static_cast<char>(count);
  std::memcpy(r.data() + 1, stored.data(), std::min<size_t>(stored.size(), 23));
  // The cast to unsigned comes before the shift, so negative sizes such as -5 are also written as
  // their plain four bytes.
  for (int k = 0; k < 4; ++k) r[static_cast<size_t>(24 + k)] = static_cast<char>((static_cast<uint32_t>(size) >> (8 * k)) & 0xff);
  return r;
}
// The closing record has no name, and its size field holds a value computed from the number of
// pictures before it.
std::string Check(int pictures) { return Record(0, "", PictureCheckValue(pictures)); }

TEST(PictureIndexTest, NamesAndOffsetsOfRecordsInStoreOrder) {
  // Stored names carry one extra character; 23 stored characters show as 20.
  const std::string index = Record(5, Cp("флаг!"), 100) + Record(23, Cp("абвгдеёжзийклмнопрстуф"), 7) +
                            Record(1, "x", 3) + Check(3);
  PictureIndex got;
  std::string error;
  ASSERT_TRUE(ParsePictureIndex(index, "DB.dat", got, error)) << error;
  ASSERT_EQ(got.count(), 3);
  // Count 5 covers "флаг!", and dropping the extra character leaves four letters. In the same way
  // count 1 leaves an empty name for the third record.
  EXPECT_EQ(ToUtf8(got.names[0]), "флаг");
  EXPECT_EQ(ToUtf8(got.names[1]), "абвгдеёжзийклмнопрст");
  EXPECT_EQ(got.names[2], "");
  // Each offset is the sum of the sizes before it: 0, 100, 100 + 7, 107 + 3. There is one more
  // offset than there are names, and the last is the length the store must have.
  EXPECT_EQ(got.offsets, (std::vector<int64_t>{0, 100, 107, 110}));
  EXPECT_EQ(got.find(Cp("флаг")), 0);
  EXPECT_EQ(got.find(Cp("флаги")), -1);
}

TEST(PictureIndexTest, OnlyTheCheckRecordIsAnEmptyBase) {
  PictureIndex got;
  std::string error;
  ASSERT_TRUE(ParsePictureIndex(Check(0), "DB.dat", got, error)) << error;
  EXPECT_EQ(got.count(), 0);
  EXPECT_EQ(got.offsets, std::vector<int64_t>{0});
}

// The last record is always read as the check record, so two ordinary records fail on the check.
// The cut case has 28 + 27 = 55 bytes, which is not a multiple of 28, while empty input divides
// evenly and needs its own message.
TEST(PictureIndexTest, DamagedIndexIsRefusedWithWhatIsWrong) {
  const std::string good = Record(3, "ab ", 10);
  std::string tooMany;
  for (int k = 0; k <= kMaxPictures; ++k) tooMany += good;
  // The check record matches the number of records, so the limit on pictures is the only rule
  // broken.
  tooMany += Check(kMaxPictures + 1);
  struct Case {
    const char* what;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"empty", "", "нет контрольной записи"},
      {"cut record", good + Check(1).substr(0, 27), "не кратна длине записи"},
      {"check of another count", good + Check(2), "контрольная запись не сходится"},
      {"check record missing", good + good, "контрольная запись не сходится"},
      {"name count over 23", Record(24, "ab", 10) + Check(1), "длина имени 24"},
      {"negative size", Record(3, "ab ", -5) + Check(1), "длина рисунка -5"},
      {"zero size", Record(3, "ab ", 0) + Check(1), "длина рисунка 0"},
      {"size over the limit", Record(3, "ab ", kMaxPictureBytes + 1) + Check(1), "вне пределов"},
      {"too many pictures", tooMany, "больше 5000"},
  };
  for (const Case& c : cases) {
    PictureIndex got;
    // Left over from an earlier use: a failed parse must empty the result and not leave old names
    // in it.
    got.names.push_back("old");
    std::string error;
    EXPECT_FALSE(ParsePictureIndex(c.bytes, "home/DB.dat", got, error)) << c.what;
    EXPECT_NE(error.find("«home/DB.dat» испорчен"), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    EXPECT_EQ(got.count(), 0) << c.what;
  }
}

TEST(PictureKindTest, FirstBytesTellTheKind) {
  // The smallest header accepted here: 88 bytes, starting with the number 1 and carrying " EMF" at
  // offset 40. The copy below spoils one signature byte, which must be enough for Unknown.
  std::string emf(88, '\0');
  emf[0] = 1;
  std::memcpy(emf.data() + 40, " EMF", 4);
  std::string emfWithoutSignature = emf;
  emfWithoutSignature[41] = 'X';
  const std::string wmfPlaceable = std::string("\xD7\xCD\xC6\x9A", 4) + std::string(40, '\0');
  // The explicit length 4 is needed because the bytes contain zeros, at which a string built from
  // the pointer alone would end.
  const std::string wmfPlain = std::string("\x01\0\x09\0", 4) + std::string(40, '\0');
  // The SVG cases fix where the tag may stand and how it ends: a line break after "<svg" is fine,
  // "<svgx" is another tag, and an "<svg" inside an unclosed comment does not count.
  struct Case {
    const char* what;
    std::string bytes;
    PictureKind kind;
  } cases[] = {
      {"emf", emf, PictureKind::Emf},
      {"emf header without signature", emfWithoutSignature, PictureKind::Unknown},
      {"placeable wmf", wmfPlaceable, PictureKind::Wmf},
      {"wmf without placeable header", wmfPlain, PictureKind::Wmf},
      {"wmf cut inside its header", wmfPlaceable.substr(0, 10), PictureKind::Unknown},
      {"png", kPng, PictureKind::Png},
      {"svg with declaration", kSvg, PictureKind::Svg},
      {"svg after bom, comment and doctype",
       "\xEF\xBB\xBF <!-- flag --><!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"x\">\n<svg\nwidth=\"1\"/>",
       PictureKind::Svg},
      {"another xml", "<?xml version=\"1.0\"?><html/>", PictureKind::Unknown},
      {"svg-like tag", "<svgx/>", PictureKind::Unknown},
      {"unclosed comment", "<!-- <svg ", PictureKind::Unknown},
      {"jpeg", "\xFF\xD8\xFF\xE0", PictureKind::Unknown},
      {"empty", "", PictureKind::Unknown},
  };
  for (const Case& c : cases) EXPECT_EQ(PictureKindOf(c.bytes), c.kind) << c.what;
}

class PictureBaseTest : public TempDirTest {
 protected:
  void write(const std::string& name, const std::string& bytes) {
    // A failed ASSERT in a helper ends only the helper. The calling test carries on, so look at
    // the first failure in the output.
    ASSERT_TRUE(WriteFileAtomic(path(name), bytes));
  }
  std::string home() const { return dir.string(); }
};

TEST_F(PictureBaseTest, AddedPicturesReadBackIdentically) {
  std::string error;
  ASSERT_TRUE(AddPictureToBase(home(), Cp("Франция"), kSvg, error)) << error;
  ASSERT_TRUE(AddPictureToBase(home(), Cp("ёж"), kPng, error)) << error;

  PictureBase base;
  ASSERT_TRUE(OpenPictureBase(home(), base, error)) << error;
  ASSERT_EQ(base.index.count(), 2);
  // Stored in small letters, the form answers are compared in.
  EXPECT_EQ(ToUtf8(base.index.names[0]), "франция");
  EXPECT_EQ(ToUtf8(base.index.names[1]), "ёж");
  std::string bytes;
  ASSERT_TRUE(base.read(0, bytes, error)) << error;
  EXPECT_EQ(bytes, kSvg);
  ASSERT_TRUE(base.read(1, bytes, error)) << error;
  EXPECT_EQ(bytes, kPng);
  // Two pictures have the indices 0 and 1, so 2 must be refused and not read past the offsets.
  EXPECT_FALSE(base.read(2, bytes, error));
  EXPECT_EQ(ReadPictureNames(home()), base.index.names);
}

TEST_F(PictureBaseTest, AddRefusesAndLeavesTheBaseAsItWas) {
  std::string error;
  ASSERT_TRUE(AddPictureToBase(home(), Cp("франция"), kSvg, error)) << error;
  // Both files are kept, since an addition that failed halfway could change one and not the other.
  std::string indexBefore, storeBefore;
  ASSERT_TRUE(ReadFile(path("DB.dat"), indexBefore));
  ASSERT_TRUE(ReadFile(path("DB.pic"), storeBefore));
  // The name in capitals collides because names are compared in small letters, and 21 letters is
  // one over the limit.
  struct Case {
    const char* what;
    std::string name;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"same name in capitals", Cp("ФРАНЦИЯ"), kPng, "уже есть"},
      {"empty name", "", kPng, "от 1 до 20"},
      {"name of 21 letters", std::string(21, 'a'), kPng, "от 1 до 20"},
      {"not a picture", Cp("текст"), "просто текст", "не рисунок"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(AddPictureToBase(home(), c.name, c.bytes, error)) << c.what;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
  }
  std::string index, store;
  ASSERT_TRUE(ReadFile(path("DB.dat"), index));
  ASSERT_TRUE(ReadFile(path("DB.pic"), store));
  EXPECT_EQ(index, indexBefore);
  EXPECT_EQ(store, storeBefore);
}

TEST_F(PictureBaseTest, TruncatedOrMissingStoreIsRefused) {
  std::string error;
  PictureBase base;
  EXPECT_FALSE(OpenPictureBase(home(), base, error));
  EXPECT_NE(error.find("DB.dat» не найден"), std::string::npos) << error;

  // The sizes add up to 10 + 5 = 15 bytes. The 14-byte store below is one short and must be
  // refused.
  write("DB.dat", Record(3, "ab ", 10) + Record(3, "cd ", 5) + Check(2));
  EXPECT_FALSE(OpenPictureBase(home(), base, error));
  EXPECT_NE(error.find("DB.pic» не найден"), std::string::npos) << error;

  write("DB.pic", std::string(14, 'p'));
  EXPECT_FALSE(OpenPictureBase(home(), base, error));
  EXPECT_NE(error.find("DB.pic» испорчен: в нём 14 байт"), std::string::npos) << error;
  EXPECT_NE(error.find("указывает 15"), std::string::npos) << error;

  // Bytes after the listed pictures (a store written before its index) do no harm, and the next
  // picture added drops them.
  write("DB.pic", std::string(15, 'p') + "tail");
  ASSERT_TRUE(OpenPictureBase(home(), base, error)) << error;
  ASSERT_TRUE(AddPictureToBase(home(), "ef", kPng, error)) << error;
  ASSERT_TRUE(OpenPictureBase(home(), base, error)) << error;
  // The new picture starts at 15, over the four bytes of "tail", so the end is 15 + 28 = 43.
  // Appending at the end of the file would have put the picture where the index does not point.
  EXPECT_EQ(base.index.offsets.back(), 15 + static_cast<int64_t>(kPng.size()));
  std::string bytes;
  ASSERT_TRUE(base.read(2, bytes, error)) << error;
  EXPECT_EQ(bytes, kPng);
}

TEST_F(PictureBaseTest, AddToADamagedBaseIsRefused) {
  // One picture is listed but the check is made for 5. The index must be verified before the store
  // is written, which the unchanged ten bytes confirm.
  write("DB.dat", Record(3, "ab ", 10) + Check(5));
  write("DB.pic", std::string(10, 'p'));
  std::string error;
  EXPECT_FALSE(AddPictureToBase(home(), "cd", kPng, error));
  EXPECT_NE(error.find("контрольная запись не сходится"), std::string::npos) << error;
  std::string store;
  ASSERT_TRUE(ReadFile(path("DB.pic"), store));
  EXPECT_EQ(store, std::string(10, 'p'));
}

}  // namespace
}  // namespace zg

namespace zg {
namespace {

// Writes v over four existing bytes, lowest first. The string must already reach at + 4, as
// nothing is appended here.
void Put32(std::string& b, size_t at, uint32_t v) {
  for (int k = 0; k < 4; ++k) b[at + static_cast<size_t>(k)] = static_cast<char>((v >> (8 * k)) & 0xff);
}
void Put16(std::string& b, size_t at, uint32_t v) {
  b[at] = static_cast<char>(v & 0xff);
  b[at + 1] = static_cast<char>((v >> 8) & 0xff);
}

// EMR_HEADER of 88 bytes, one EMR_EOF of 20; `total` goes into the header's byte count.
std::string Emf(uint32_t eofSize = 20, uint32_t eofType = 14, int64_t total = -1) {
  std::string b(88 + 20, '\0');
  Put32(b, 0, 1);
  Put32(b, 4, 88);
  std::memcpy(b.data() + 40, " EMF", 4);
  // A negative total stands for the real length, 108. It is 64 bits wide so that -1 cannot clash
  // with a 32-bit count.
  Put32(b, 48, total < 0 ? static_cast<uint32_t>(b.size()) : static_cast<uint32_t>(total));
  Put32(b, 88, eofType);
  // The record starts at 88 in a file of 108 bytes, so 20 ends exactly at the end and 24 would
  // reach 112. A size of 18 stays inside but is not a multiple of 4, and 4 cannot even hold the
  // type and size fields.
  Put32(b, 92, eofSize);
  return b;
}

// A placeable header, the 9-word header, one record of `words` words and the closing record.
std::string Wmf(uint32_t words = 5, bool closed = true) {
  // The parts start at 0, 22, 40 and 50, and the total is 56 bytes.
  std::string b(22 + 18 + 10 + 6, '\0');
  Put32(b, 0, 0x9AC6CDD7);
  Put16(b, 22, 1);
  Put16(b, 24, 9);
  // WMF sizes count 16-bit words: 5 words are 10 bytes and lead from 40 to the closing record at
  // 50. With 0 a walk over the records would never advance, and 100 words would end at 240.
  Put32(b, 40, words);
  Put16(b, 44, 0x020B);
  Put32(b, 50, 3);
  // Function 0 marks the closing record. With any other number the chain reaches the end of the
  // file without being closed.
  Put16(b, 54, closed ? 0 : 0x020B);
  return b;
}

TEST(MetafileRecordsTest, DamagedRecordsAreFoundBeforeAnyDecoder) {
  struct Case {
    const char* what;
    std::string bytes;
    bool sound;
    const char* message;
  } cases[] = {
      {"emf", Emf(), true, ""},
      {"emf record of 4 bytes", Emf(4), false, "выходит за его конец"},
      {"emf record past the end", Emf(24), false, "выходит за его конец"},
      {"emf record size not a multiple of 4", Emf(18), false, "выходит за его конец"},
      {"emf without its closing record", Emf(20, 70), false, "нет закрывающей записи"},
      {"emf header counting more bytes", Emf(20, 14, 200), false, "в заголовке 200 байт"},
      {"wmf", Wmf(), true, ""},
      {"wmf record of no words", Wmf(0), false, "выходит за его конец"},
      {"wmf record past the end", Wmf(100), false, "выходит за его конец"},
      {"wmf without its closing record", Wmf(5, false), false, "нет закрывающей записи"},
      {"png passes", kPng, true, ""},
  };
  for (const Case& c : cases) {
    std::string error;
    // Data that is not a metafile has no records to check and passes, as the PNG case shows.
    EXPECT_EQ(MetafileRecordsSound(c.bytes, error), c.sound) << c.what;
    if (!c.sound) {
      EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
  }
}

}  // namespace
}  // namespace zg
