// The used-words file is on disk after every completed fill and every "Внести в список", not only
// when the program closes: a crash or a kill loses none of a session's words.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ui/desktop_fixture.h"
#include "ui/main_window.h"

namespace zg::testing {
namespace {

std::vector<std::string> FileLines(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

using UsedWordsFileTest = DesktopTest;

TEST_F(UsedWordsFileTest, IsWrittenAfterEachFillAndEachAddWithoutClosing) {
  start();
  const std::filesystem::path file = home / "limitword.txt";
  ASSERT_FALSE(std::filesystem::exists(file));
  newClassicGrid();
  trigger("Solve_Btn");
  runFillToCompletion();
  ASSERT_TRUE(ws().grid.GridFilled);
  EXPECT_TRUE(std::filesystem::exists(file)) << "written when the fill completed";

  trigger("N59");  // "Внести в список"
  const std::vector<std::string> lines = FileLines(file);
  ASSERT_FALSE(ws().usedWords.entries.empty());
  EXPECT_EQ(lines.size(), ws().usedWords.entries.size()) << "the added words are on disk at once";
  for (const std::string& line : lines) EXPECT_EQ(line.rfind("\t", 0), 0u) << line;

  // The program is not closed: the file already holds everything a kill would have lost.
  trigger("N6");
  trigger("Solve_Btn");
  runFillToCompletion();
  EXPECT_EQ(FileLines(file), lines);
}

}  // namespace
}  // namespace zg::testing
