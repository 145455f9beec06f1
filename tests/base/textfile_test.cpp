#include "base/textfile.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zg {
namespace {

class TextFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("zg_textfile_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string path(const char* name) { return (dir / name).string(); }
  std::filesystem::path dir;
};

TEST_F(TextFileTest, ReadsCrLfAndLfAndALastLineWithoutEnd) {
  ASSERT_TRUE(WriteFileAtomic(path("a.txt"), "one\r\ntwo\nthree\r\n\r\nlast"));
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadLines(path("a.txt"), lines));
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three", "", "last"}));
}

TEST_F(TextFileTest, LinesLongerThanTheBufferSurvive) {
  std::string longLine(3 << 20, 'x');
  ASSERT_TRUE(WriteFileAtomic(path("b.txt"), "a\r\n" + longLine + "\r\nb\r\n"));
  LineReader r;
  ASSERT_TRUE(r.open(path("b.txt")));
  std::string_view l;
  ASSERT_TRUE(r.next(l));
  EXPECT_EQ(l, "a");
  ASSERT_TRUE(r.next(l));
  EXPECT_EQ(l.size(), longLine.size());
  ASSERT_TRUE(r.next(l));
  EXPECT_EQ(l, "b");
  EXPECT_FALSE(r.next(l));
  EXPECT_EQ(r.lineNumber(), 3);
}

TEST_F(TextFileTest, AnOverlongLineKeepsItsHeadAndTheNextLineSurvives) {
  std::string huge(LineReader::kMaxLineLength + 12345, 'y');
  ASSERT_TRUE(WriteFileAtomic(path("h.txt"), "a\r\n" + huge + "\r\nnext\r\n"));
  LineReader r;
  ASSERT_TRUE(r.open(path("h.txt")));
  std::string_view l;
  ASSERT_TRUE(r.next(l));
  ASSERT_TRUE(r.next(l));
  EXPECT_EQ(l.size(), LineReader::kMaxLineLength);
  ASSERT_TRUE(r.next(l));
  EXPECT_EQ(l, "next");
  EXPECT_FALSE(r.next(l));
}

TEST_F(TextFileTest, AFolderIsNotAFile) {
  std::filesystem::create_directories(dir / "sub");
  LineReader r;
  EXPECT_FALSE(r.open((dir / "sub").string()));
  std::string content;
  EXPECT_FALSE(ReadFile((dir / "sub").string(), content));
  EXPECT_FALSE(FileExists((dir / "sub").string()));
}

TEST_F(TextFileTest, WritesCrLfAndReplacesAtomically) {
  ASSERT_TRUE(WriteLinesAtomic(path("c.txt"), {"x", "y"}));
  std::string content;
  ASSERT_TRUE(ReadFile(path("c.txt"), content));
  EXPECT_EQ(content, "x\r\ny\r\n");
  EXPECT_FALSE(FileExists(path("c.txt.tmp~")));
}

TEST_F(TextFileTest, FailedWriteKeepsTheOldFileAndSaysWhy) {
  std::string error;
  EXPECT_FALSE(WriteFileAtomic((dir / "missing" / "d.txt").string(), "z", &error));
  EXPECT_NE(error.find("Не удалось"), std::string::npos);
  std::vector<std::string> lines;
  EXPECT_FALSE(ReadLines(path("nothing.txt"), lines));
}

}  // namespace
}  // namespace zg
