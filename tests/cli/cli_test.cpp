// Runs zagadnik-cli as a user would and checks its output and exit codes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <nlohmann/json.hpp>

#include "base/codepage.h"

namespace {

// Each test gets a fresh home directory with copies of the data files, runs the command-line
// program there through a shell, and judges it by exit code, by the text on its two output streams
// and sometimes by the files it leaves. SetUp builds the home, run() passes it as --home and packs
// the result into a CliRun, and TearDown deletes it. Several tests chain runs, where one writes a
// file that the next one reads, so the order of calls inside a test matters. Expected messages are
// Russian in UTF-8, while replacement dictionaries are first converted with zg::Cp.
struct CliRun {
  // Stays -1 unless the shell exited normally; real exit codes run from 0 to 255, so -1 matches no
  // expected code.
  int code = -1;
  std::string out;
  std::string err;
};

class CliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Test name plus process id, so that tests running in parallel processes do not share a
    // directory.
    home = std::filesystem::temp_directory_path() /
           ("zg_cli_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
            "_" + std::to_string(getpid()));
    // Clears leftovers under the same name first: copy_file without options fails when its target
    // already exists.
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    for (const char* f : {"cross.cfg", "language.dat", "wordswin.dct", "blacklist.txt", "limitword.txt", "proverbs.voc"})
      std::filesystem::copy_file(std::filesystem::path(ZAGADNIK_DATA) / f, home / f);
  }
  void TearDown() override { std::filesystem::remove_all(home); }

  // The arguments go to the shell as they are, so a test must itself quote wildcards and spaces.
  // Standard output comes through the pipe and standard error goes to a file, which keeps the two
  // apart without reading two pipes at once.
  CliRun run(const std::string& args) {
    // Each run reuses this name; the shell's redirection empties the file first, so r.err holds
    // the messages of one run only.
    std::string errFile = (home / "stderr.txt").string();
    std::string cmd = std::string(ZAGADNIK_CLI) + " --home " + home.string() + " " + args + " 2>" + errFile;
    CliRun r;
    FILE* p = popen(cmd.c_str(), "r");
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    // pclose waits for the command to end, so the error file is complete when it is opened below.
    // Reading it earlier could miss text.
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream e(errFile);
    std::stringstream ss;
    ss << e.rdbuf();
    r.err = ss.str();
    return r;
  }
  // Creates or replaces a file in the home and returns its full path for use in arguments. The
  // stream closes on return, so the content is on disk before the next run starts.
  std::string write(const char* name, const std::string& content) {
    std::ofstream f(home / name);
    f << content;
    return (home / name).string();
  }

  std::filesystem::path home;
};

// A final newline adds no empty element: "a\nb\n" gives two lines, so the size can be compared
// with a number of rows.
std::vector<std::string> Lines(const std::string& s) {
  std::vector<std::string> v;
  std::stringstream ss(s);
  for (std::string l; std::getline(ss, l);) v.push_back(l);
  return v;
}

TEST_F(CliTest, GenerateIsReproducibleWithASeedAndPrintsStatistics) {
  CliRun a = run("--seed 42 generate --type cross --height 15 --width 15");
  CliRun b = run("--seed 42 generate --type cross --height 15 --width 15");
  ASSERT_EQ(a.code, 0) << a.err;
  EXPECT_EQ(a.out, b.out);
  auto lines = Lines(a.out);
  // Fifteen grid rows and at least four more lines for the statistics checked below.
  ASSERT_GE(lines.size(), 19u);
  for (int i = 0; i < 15; ++i) {
    // Bytes equal cells here because an unfilled grid is printed in ASCII characters only.
    EXPECT_EQ(lines[i].size(), 15u) << lines[i];
    EXPECT_EQ(lines[i].find_first_not_of(".#*"), std::string::npos) << lines[i];
    // Mirrored about both axes.
    std::string rev(lines[i].rbegin(), lines[i].rend());
    EXPECT_EQ(lines[i], rev);
    // Row 0 is compared with row 14, row 1 with row 13, and row 7 with itself.
    EXPECT_EQ(lines[i], lines[14 - i]);
  }
  EXPECT_NE(a.out.find("WordCount: "), std::string::npos);
  EXPECT_NE(a.out.find("WordsByLength:"), std::string::npos);
  EXPECT_NE(a.out.find("LetterCellCount: "), std::string::npos);
  EXPECT_NE(a.out.find("GridParameter: "), std::string::npos);
  // Another seed must change the output; otherwise a generator that ignored the seed would pass
  // the equality check above.
  CliRun c = run("--seed 43 generate --type cross --height 15 --width 15");
  EXPECT_NE(a.out, c.out);
}

TEST_F(CliTest, DictionaryJsonCountsAddUpToTheTotal) {
  CliRun r = run("dictionary --json");
  ASSERT_EQ(r.code, 0) << r.err;
  auto totalPos = r.out.find("\"total\": ");
  ASSERT_NE(totalPos, std::string::npos) << r.out;
  // The key with its quotes, colon and space is 9 characters long, and stol stops at the first
  // character after the digits.
  long total = std::stol(r.out.substr(totalPos + 9));
  long sum = 0;
  for (int len = 2; len <= 15; ++len) {
    // The opening quote is part of the key, so a search for length 2 cannot match inside "12".
    std::string key = "\"" + std::to_string(len) + "\": ";
    auto p = r.out.find(key);
    ASSERT_NE(p, std::string::npos) << key;
    sum += std::stol(r.out.substr(p + key.size()));
  }
  // Equality also shows that the total counts no words of a length outside 2 to 15.
  EXPECT_EQ(sum, total);
  EXPECT_GT(total, 20000);
  EXPECT_NE(r.out.find("\"lines\": "), std::string::npos);
}

TEST_F(CliTest, DictionaryToolsConvertMergeAndSearch) {
  // A UTF-8 source: a word, a TAB, definitions split by "; ", and a line that is no word.
  const std::string src = write("src.txt", "кот\tзверь; хищник\nдом\tжильё\nя1\tплохо\n");
  const std::string out = (home / "new.dct").string();
  // The doubled backslash hands the program a backslash and a t, not a real TAB, and the single
  // quotes keep the shell from touching the braces and spaces.
  CliRun c = run("dictionary convert --input " + src + " --structure '{word}\\t{definitions}...; ' --level 2 -o " + out);
  ASSERT_EQ(c.code, 0) << c.err;
  EXPECT_NE(c.out.find("Обработано строк: 3"), std::string::npos) << c.out;
  EXPECT_NE(c.err.find("строка 3: я1"), std::string::npos) << c.err;
  std::ifstream f(out, std::ios::binary);
  std::stringstream bytes;
  bytes << f.rdbuf();
  // The two definitions of one word become two entries, words gain a capital, the entries come out
  // in alphabetical order although the source has them the other way round, and the rejected third
  // line is absent.
  EXPECT_EQ(zg::ToUtf8(bytes.str()), "2\t\tДом\tжильё\r\n2\t\tКот\tзверь\r\n2\t\tКот\tхищник\r\n");
  EXPECT_EQ(run("dictionary convert --input " + src + " -o " + out).code, 2);  // no level anywhere

  const std::string merged = (home / "merged.dct").string();
  CliRun m = run("dictionary merge " + (home / "wordswin.dct").string() + " " + out + " --duplicates skip -o " + merged);
  ASSERT_EQ(m.code, 0) << m.err;
  // All three entries of the converted file are expected to count as not added.
  EXPECT_NE(m.out.find("(не добавлено: 3)"), std::string::npos) << m.out;

  // Without the quotes the shell could expand the asterisks as a file name pattern.
  CliRun s = run("dictionary search 'К****' --level 3 --json");
  ASSERT_EQ(s.code, 0) << s.err;
  const nlohmann::json j = nlohmann::json::parse(s.out);
  // The mask was given with a capital letter and is reported in lower case.
  EXPECT_EQ(j["mask"], "к****");
  ASSERT_GT(j["words"].size(), 10u);
  EXPECT_EQ(j["count"], j["words"].size());
  for (const auto& w : j["words"]) {
    EXPECT_EQ(w["level"], "3");
    const std::string word = w["word"];
    EXPECT_EQ(word.size(), 10u) << word;  // five Cyrillic letters in UTF-8
    // rfind with position 0 looks only at the start of the string, so this is a starts-with test.
    EXPECT_EQ(word.rfind("к", 0), 0u) << word;
  }
  CliRun bad = run("dictionary search 'к?т'");
  EXPECT_EQ(bad.code, 2);
  EXPECT_NE(bad.err.find("маска"), std::string::npos);
}

TEST_F(CliTest, CircularGridGeneratesAndFills) {
  CliRun g = run("generate --type crucross");
  ASSERT_EQ(g.code, 0) << g.err;
  auto lines = Lines(g.out);
  // One heading and a line for each of the 12 rays and 12 rings.
  ASSERT_GE(lines.size(), 25u);
  EXPECT_EQ(lines[0], "Круговой: лучей 12, колец 12, длина слов 4, смещение 2");
  EXPECT_EQ(lines[1], "  1 луч    ....");
  EXPECT_EQ(lines[2], "  2 кольцо ....");

  CliRun f = run("--seed 5 fill --type crucross --rays 9 --length 5 --offset 3");
  CliRun again = run("--seed 5 fill --type crucross --rays 9 --length 5 --offset 3");
  ASSERT_EQ(f.code, 0) << f.err;
  // The comparison stops before the elapsed time, which may differ between equal runs.
  EXPECT_EQ(f.out.substr(0, f.out.find("Затраченное")), again.out.substr(0, again.out.find("Затраченное")));
  lines = Lines(f.out);
  EXPECT_EQ(lines[0], "Круговой: лучей 9, колец 9, длина слов 5, смещение 3");
  // Nine rays and nine rings give 18 lines after the heading. The number is right-aligned to three
  // columns: "  9", then " 10".
  for (int i = 1; i <= 18; ++i) {
    EXPECT_EQ(lines[i].find('.'), std::string::npos) << lines[i];
    EXPECT_EQ(lines[i].substr(0, 3), (i < 10 ? "  " : " ") + std::to_string(i)) << lines[i];
  }
  EXPECT_NE(f.out.find("\nЛучи\n"), std::string::npos);
  EXPECT_NE(f.out.find("\nКольца\n"), std::string::npos);

  for (const char* bad : {"--rays 9 --length 7", "--rays 30", "--rays 12 --offset 8", "--type cross --rays 9"}) {
    // The circular type is added only when the case names none, so the last case really tries
    // --rays on a classic grid.
    CliRun r = run(std::string("fill ") + (std::string(bad).find("--type") == std::string::npos ? "--type crucross " : "") + bad);
    EXPECT_EQ(r.code, 2) << bad;
    EXPECT_NE(r.err.find("Ошибка"), std::string::npos) << bad;
  }
}

TEST_F(CliTest, BadInputIsNamedInRussianWithExitCodeTwo) {
  struct Case {
    std::string args;
    const char* fragment;
  } cases[] = {
      {"generate --type cross --height 50", "--height"},
      {"generate --type nosuch", "неизвестный тип"},
      {"frobnicate", "неизвестная команда"},
      {"generate --bogus", "неизвестный параметр"},
      {"--seed x generate", "--seed"},
      {"fill --answer maybe", "--answer"},
      {"fill --threads 0", "--threads"},
      {"fill --threads 17", "--threads"},
  };
  // SetUp has made a complete home, so the argument under test is the only thing wrong in each
  // run.
  for (const auto& c : cases) {
    CliRun r = run(c.args);
    EXPECT_EQ(r.code, 2) << c.args;
    EXPECT_NE(r.err.find(c.fragment), std::string::npos) << c.args << ": " << r.err;
  }
}

TEST_F(CliTest, DamagedPatternIsRefusedNamingTheLine) {
  std::string p = write("bad.txt", "...\n..\n");
  CliRun r = run("fill --pattern " + p);
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("строка 2"), std::string::npos) << r.err;
}

TEST_F(CliTest, FillPrintsTheGridAndItsDefinitions) {
  CliRun r = run("--seed 11 fill --type cross --height 11 --width 11");
  ASSERT_EQ(r.code, 0) << r.err;
  auto lines = Lines(r.out);
  ASSERT_GT(lines.size(), 11u);
  // No empty letter cell is left in the printed grid.
  for (int i = 0; i < 11; ++i) EXPECT_EQ(lines[i].find('.'), std::string::npos) << lines[i];
  for (const char* part : {"По горизонтали", "По вертикали", "Уровень сложности вопросов", "Проверено вариантов: ",
                           "Затраченное время, сек: "})
    EXPECT_NE(r.out.find(part), std::string::npos) << part;
}

TEST_F(CliTest, ASeedGivesTheSameFillAgainWithSolverCopiesOnThreads) {
  // Seed 14: a generated pattern that a copy of the complete search other than the first fills
  // first (with one copy the grid differs). The run is bounded by steps alone, so no clock takes
  // part: the same grid and the same variant counter (the work of the weighted search and of all
  // four copies) every time.
  const std::string args = "--seed 14 fill --type cross --height 15 --width 15 --max-steps 2000000";
  // Returns the grid and the variant counter as one string and leaves out the elapsed time, so
  // equal runs compare equal. It uses EXPECT because ASSERT cannot return from a lambda with a
  // value; hence the extra bound on the row loop.
  auto fillOf = [&](const std::string& threads) {
    CliRun r = run(args + " --threads " + threads);
    EXPECT_EQ(r.code, 0) << r.err;
    auto lines = Lines(r.out);
    EXPECT_GT(lines.size(), 15u);
    std::string grid;
    for (size_t i = 0; i < 15 && i < lines.size(); ++i) grid += lines[i] + "\n";
    EXPECT_EQ(grid.find('.'), std::string::npos) << grid;
    const size_t counter = r.out.find("Проверено вариантов: ");
    EXPECT_NE(counter, std::string::npos) << r.out;
    return grid + r.out.substr(counter, r.out.find('\n', counter) - counter);
  };
  const std::string first = fillOf("4");
  // Repeated because a dependence on thread timing might not show in a single comparison.
  for (int again = 0; again < 3; ++again) EXPECT_EQ(fillOf("4"), first);
  // The copies took part: copy 0 alone fills the pattern otherwise.
  EXPECT_NE(fillOf("1"), first);
}

TEST_F(CliTest, FillWritesAGridFileThatFillsAgain) {
  std::string cro = (home / "out.cro").string();
  CliRun a = run("--seed 5 fill --type cross --height 9 --width 9 -o " + cro);
  ASSERT_EQ(a.code, 0) << a.err;
  // The seed differs from the first run: the saved file already holds letters, and filling it
  // again must still succeed.
  CliRun j = run("--seed 6 fill --grid " + cro + " --json");
  ASSERT_EQ(j.code, 0) << j.err;
  EXPECT_NE(j.out.find("\"zagadnik-grid\""), std::string::npos);
  EXPECT_NE(j.out.find("\"filled\":true"), std::string::npos) << j.out.substr(0, 200);
  EXPECT_NE(j.out.find("\"definitions\""), std::string::npos);
}

TEST_F(CliTest, FillOfAPatternFile) {
  std::string p = write("p.txt", "#....\n#.#.#\n.....\n#.#.#\n....#\n");
  CliRun r = run("--seed 3 fill --pattern " + p);
  ASSERT_EQ(r.code, 0) << r.err;
  auto lines = Lines(r.out);
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0][0], '#');
  // Rows of letters are UTF-8: compare them by characters.
  auto chars = [](const std::string& u) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped. A row "#.#.#" filled with
    // two Cyrillic letters has 7 bytes but counts as 5 characters.
    size_t n = 0;
    for (unsigned char c : u) n += (c & 0xC0) != 0x80;
    return n;
  };
  for (int i = 0; i < 5; ++i) EXPECT_EQ(chars(lines[i]), 5u) << lines[i];
  EXPECT_EQ(lines[1][0], '#');
}

TEST_F(CliTest, EngineMessageStopsWithExitCodeFourAndTimeoutGivesThree) {
  // An open 7 x 7 square with the shipped dictionary at levels 1..5 (from the easy levels alone
  // the engine soon proves that it has no fill): the search does not end within a second.
  std::ifstream cfgFile(home / "cross.cfg", std::ios::binary);
  std::string cfg((std::istreambuf_iterator<char>(cfgFile)), std::istreambuf_iterator<char>());
  const size_t third = cfg.find("\r\n", cfg.find("\r\n") + 2) + 2;
  // Guards the one-character replacement below: if the settings layout changed, it would alter
  // some other value unnoticed.
  ASSERT_EQ(cfg.substr(third, 3), "3\r\n") << "the third line is the main dictionary's highest level";
  write("cross.cfg", cfg.replace(third, 1, "5"));
  std::string open7 =
      write("open7.txt", ".......\n.......\n.......\n.......\n.......\n.......\n.......\n");
  CliRun t = run("--seed 1 fill --timeout 1 --pattern " + open7);
  EXPECT_EQ(t.code, 3) << t.err;
  EXPECT_NE(t.err.find("Не заполнено за 1 с"), std::string::npos) << t.err;
  // A dictionary of four three-letter words: too few for the six slots of a full 3 x 3 square.
  std::string dct = "1\t\tАис\r\n1\t\tКот\r\n1\t\tСок\r\n1\t\tТок\r\n";
  // Each run is a new process, so the dictionary can be swapped between runs.
  write("wordswin.dct", zg::Cp(dct));
  std::string square = write("sq.txt", "...\n...\n...\n");
  CliRun r = run("--seed 1 fill --pattern " + square);
  EXPECT_EQ(r.code, 4) << r.out;
  EXPECT_NE(r.err.find("недостаточно слов длиной 3"), std::string::npos) << r.err;
  // Enough words for each slot, but no word square among them: the slot solver, running beside
  // the weighted search from the start, proves that no fill exists and says so.
  write(
      "wordswin.dct",
      zg::Cp(
          "1\t\tАис\r\n1\t\tКот\r\n1\t\tЛук\r\n1\t\tМак\r\n1\t\tСок\r\n1\t\tТок\r\n1\t\tУха\r\n"));
  // The long limit leaves the proof time to finish, so the run should end with code 4 and not with
  // the timeout's 3.
  CliRun d = run("--seed 1 fill --timeout 600 --pattern " + square);
  EXPECT_EQ(d.code, 4) << d.out;
  EXPECT_NE(d.err.find("нельзя заполнить"), std::string::npos) << d.err << d.code;
}

TEST_F(CliTest, HelpListsTheCommands) {
  // The command list is expected on standard output with code 0, unlike the error messages, which
  // go to standard error.
  CliRun r = run("--help");
  EXPECT_EQ(r.code, 0);
  for (const char* c : {"generate", "dictionary", "fill"}) EXPECT_NE(r.out.find(c), std::string::npos) << c;
}

}  // namespace
