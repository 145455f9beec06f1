// The command-line tool on the cyclocrossword and double crossword types, with the shipped data.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

struct CliResult {
  int code = -1;
  std::string out;
};

// Runs the tool on the repository's data folder (it writes nothing there without -o).
CliResult Cli(const std::string& args) {
  const std::string cmd =
      std::string(ZAGADNIK_CLI) + " --home " + ZAGADNIK_DATA + " " + args + " 2>&1";
  CliResult r;
  FILE* p = popen(cmd.c_str(), "r");
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

struct TypeCase {
  const char* args;
  const char* lengths;   // the statistics line of `generate`
  const char* firstRow;  // the first printed row of the pattern
};

class RingTypesCli : public ::testing::TestWithParam<TypeCase> {};

TEST_P(RingTypesCli, GenerateAndFillWithTheShippedDictionary) {
  const TypeCase c = GetParam();
  const CliResult generated = Cli(std::string("--seed 3 generate ") + c.args);
  ASSERT_EQ(generated.code, 0) << generated.out;
  EXPECT_NE(generated.out.find(c.lengths), std::string::npos) << generated.out;
  EXPECT_EQ(generated.out.rfind(c.firstRow, 0), 0u) << generated.out;

  const CliResult filled = Cli(std::string("--seed 3 fill --timeout 60 ") + c.args);
  ASSERT_EQ(filled.code, 0) << filled.out;
  EXPECT_NE(filled.out.find("Уровень сложности вопросов"), std::string::npos) << filled.out;
  // No letter cell is left blank (a hexagonal ring's centre prints as '+').
  const std::string grid = filled.out.substr(0, filled.out.find("\n\n"));
  EXPECT_EQ(grid.find('.'), std::string::npos) << grid;
}

INSTANTIATE_TEST_SUITE_P(Types, RingTypesCli,
                         ::testing::Values(TypeCase{"--type cicross4 --width 6 --height 5",
                                                    "WordsByLength: 4:10", "#....#"},
                                           TypeCase{"--type cicross6 --width 4 --height 3",
                                                    "WordsByLength: 6:12", "#.#.#.#.#\n.+.+.+.+."},
                                           TypeCase{"--type crossTwo --width 9 --height 9",
                                                    "WordsByLength:", ""}));

TEST(RingTypesCliSizes, OutOfRangeSizesAreRefused) {
  const CliResult r = Cli("generate --type cicross6 --width 17 --height 3");
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.out.find("--width 17"), std::string::npos) << r.out;
}

}  // namespace
