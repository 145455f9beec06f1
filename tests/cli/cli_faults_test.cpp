// zagadnik-cli under bad input and failing files: nothing lost, nothing reported as done that
// is not, and every fault blamed on its file with the right exit code.
#include <functional>
#include <string>
#include <vector>

#include "base/codepage.h"
#include "cli_fixture.h"

namespace zg::clitest {
namespace {

std::vector<std::string> Lines(const std::string& s) {
  std::vector<std::string> v;
  std::stringstream ss(s);
  for (std::string l; std::getline(ss, l);) v.push_back(l);
  return v;
}

// Seven three-letter words and no word square among them: no 3 x 3 fill exists.
const std::string kNoSquareWords =
    Cp("1\t\tАис\r\n1\t\tКот\r\n1\t\tЛук\r\n1\t\tМак\r\n1\t\tСок\r\n1\t\tТок\r\n1\t\tУха\r\n");

// A 3 x 3 square of letter cells saved as already filled, as a grid file of an earlier fill.
std::string FilledSquareFile() {
  std::string cells;
  for (int y = 24; y <= 26; ++y)
    for (int x = 24; x <= 26; ++x)
      cells += std::string(cells.empty() ? "" : ",") + "{\"x\":" + std::to_string(x) + ",\"y\":" +
               std::to_string(y) + ",\"kind\":1,\"letter\":\"\"}";
  return "{\"format\":\"zagadnik-grid\",\"version\":1,\"type\":\"cross\",\"fieldSize\":49,"
         "\"filled\":true,\"cells\":[" + cells + "],\"slots\":[],\"definitions\":[]}";
}

using CliFaults = CliHome;

// A refill of a grid marked filled that does not complete once exited 0, printed an empty grid
// and, with -o on the same path, overwrote the user's file.
TEST_F(CliFaults, ARefillThatDoesNotCompleteFailsAndKeepsTheFile) {
  write("wordswin.dct", kNoSquareWords);
  const std::string original = FilledSquareFile();
  const std::string grid = write("g.cro", original);
  CliRun r = run("--seed 1 fill --grid " + grid + " --max-steps 20000 -o " + grid);
  // Out of steps (3) or proven to have no fill (4): either way not done.
  EXPECT_TRUE(r.code == 3 || r.code == 4) << r.code << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(read(grid), original);
}

struct BadInputCase {
  const char* name;
  std::function<void(CliHome&)> setUp;
  std::string args;
  int code;
  std::vector<std::string> said;  // parts of stderr
};

class CliBadInput : public CliHome, public ::testing::WithParamInterface<BadInputCase> {
 public:
  void setLine(int line, const std::string& value) {
    std::vector<std::string> lines;
    std::stringstream ss(read(home / "cross.cfg"));
    for (std::string l; std::getline(ss, l);) lines.push_back(l);
    lines[line - 1] = value + "\r";
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    write("cross.cfg", text);
  }
};

TEST_P(CliBadInput, IsBlamedOnItsFileWithItsExitCode) {
  const BadInputCase& c = GetParam();
  c.setUp(*this);
  std::string args = c.args;
  for (size_t at; (at = args.find("HOME")) != std::string::npos;) args.replace(at, 4, home.string());
  CliRun r = run(args);
  EXPECT_EQ(r.code, c.code) << r.err;
  for (const std::string& part : c.said) EXPECT_NE(r.err.find(part), std::string::npos) << part << "\n" << r.err;
  // No message of the system in English.
  for (const char* english : {"No such file", "Permission denied", "Is a directory"})
    EXPECT_EQ(r.err.find(english), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, CliBadInput,
    ::testing::Values(
        // Was exit 4 "недостаточно слов длиной 7 букв".
        BadInputCase{"missing_dictionary",
                     [](CliHome& h) { std::filesystem::remove(h.home / "wordswin.dct"); },
                     "--seed 1 fill --height 7 --width 7", 2, {"Основной словарь не найден", "wordswin.dct"}},
        BadInputCase{"dictionary_is_a_folder",
                     [](CliHome& h) {
                       std::filesystem::remove(h.home / "wordswin.dct");
                       std::filesystem::create_directories(h.home / "wordswin.dct");
                     },
                     "dictionary", 2, {"wordswin.dct", "это папка"}},
        // Was 13,073 garbled words without a warning.
        BadInputCase{"utf8_dictionary",
                     [](CliHome& h) { h.write("wordswin.dct", "1\t\tкот\tживотное\r\n1\t\tток\tпоток\r\n"); },
                     "dictionary", 2, {"wordswin.dct", "UTF-8", "CP1251"}},
        // Was "Словарь испорчен".
        BadInputCase{"empty_language_file", [](CliHome& h) { h.write("language.dat", ""); },
                     "--seed 1 fill --height 7 --width 7", 2, {"language.dat"}},
        // Was exit 4 from the engine.
        BadInputCase{"pattern_row_of_sixteen",
                     [](CliHome& h) { h.write("p.txt", "#................\n#.#.#.#.#.#.#.#.#\n"); },
                     "--seed 1 fill --pattern HOME/p.txt", 2, {"p.txt, строка 1", "ряд из 16 клеток"}},
        BadInputCase{"grid_is_a_folder",
                     [](CliHome& h) { std::filesystem::create_directories(h.home / "g.cro"); },
                     "fill --grid HOME/g.cro", 2, {"g.cro", "это папка, а не файл"}},
        BadInputCase{"grid_missing", [](CliHome&) {}, "fill --grid HOME/none.cro", 2, {"none.cro", "не найден"}},
        BadInputCase{"no_steps", [](CliHome&) {}, "fill --max-steps 0", 2, {"--max-steps"}},
        BadInputCase{"steps_not_a_number", [](CliHome&) {}, "fill --max-steps 5x", 2, {"«5x»"}},
        // Was "ожидалось неотрицательное целое число" for a number that is one.
        BadInputCase{"seed_too_large", [](CliHome&) {}, "--seed 4294967296 fill", 2,
                     {"от 0 до 2147483647", "«4294967296»"}}),
    [](const ::testing::TestParamInfo<BadInputCase>& info) { return std::string(info.param.name); });

// A settings value out of range is told by file, line and caption, and the default is used; it
// was reported as "(SpinEdit23)" once a generation failed at once.
TEST_F(CliBadInput, ASettingOutOfRangeIsToldByLineAndCaption) {
  setLine(86, "0");
  CliRun r = run("--seed 2 generate --type cross --height 9 --width 9");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("cross.cfg, строка 86: «Максимальное время генерации, мин» = 0"), std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find("SpinEdit23"), std::string::npos) << r.err;
}

// A home where cross.cfg cannot be made was silent.
TEST_F(CliFaults, ASettingsFileThatCannotBeMadeIsTold) {
  std::filesystem::remove(home / "cross.cfg");
  std::filesystem::create_directories(home / "cross.cfg");
  CliRun r = run("--seed 2 generate --type cross --height 9 --width 9");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("Создать файл не удалось"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("cross.cfg"), std::string::npos) << r.err;
}

// A completed fill whose file cannot be written is printed all the same, and the failure is
// said (exit 4).
TEST_F(CliFaults, AFillWhoseFileCannotBeWrittenIsStillPrinted) {
  const std::string pattern = write("p.txt", "#....\n#.#.#\n.....\n#.#.#\n....#\n");
  write("ro.cro", "keep");
  std::filesystem::permissions(home / "ro.cro", std::filesystem::perms::owner_read);
  struct Case {
    std::string output;
    const char* reason;
  };
  for (const Case& c : {Case{(home / "no" / "such" / "x.cro").string(), "нет такого файла или папки"},
                        Case{(home / "ro.cro").string(), "защищён от записи"}}) {
    CliRun r = run("--seed 3 fill --pattern " + pattern + " -o " + c.output);
    EXPECT_EQ(r.code, 4) << r.err;
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("не записан"), std::string::npos) << r.err;
    ASSERT_GE(Lines(r.out).size(), 5u) << r.out;
    EXPECT_NE(r.out.find("По горизонтали"), std::string::npos) << r.out;
  }
  EXPECT_EQ(read(home / "ro.cro"), "keep");
}

// --max-steps makes a seeded run the same on any machine: the step count, not the clock, ends
// it, and two runs print the same fill.
TEST_F(CliFaults, AStepLimitGivesTheSameRunTwice) {
  const std::string args = "--seed 5 fill --type cross --height 9 --width 9 --max-steps 3000000";
  CliRun a = run(args), b = run(args);
  ASSERT_EQ(a.code, 0) << a.err;
  auto withoutTime = [](const std::string& out) { return out.substr(0, out.find("Затраченное время")); };
  EXPECT_EQ(withoutTime(a.out), withoutTime(b.out));
  CliRun cut = run("--seed 5 fill --type cross --height 15 --width 15 --max-steps 50");
  EXPECT_EQ(cut.code, 3) << cut.err;
  EXPECT_NE(cut.err.find("Не заполнено за 50 шагов"), std::string::npos) << cut.err;
  EXPECT_NE(cut.err.find(" из "), std::string::npos) << "a classic grid knows its word count: " << cut.err;
  // An Estonian fill lays its words as it goes and has no total: it once said "из 0".
  CliRun estonian = run("--seed 5 fill --type escross --height 9 --width 9 --max-steps 50");
  EXPECT_EQ(estonian.code, 3) << estonian.err;
  EXPECT_NE(estonian.err.find("Не заполнено за 50 шагов (найдено слов: "), std::string::npos) << estonian.err;
  EXPECT_EQ(estonian.err.find(" из "), std::string::npos) << estonian.err;
  CliRun help = run("--help");
  EXPECT_NE(help.out.find("--max-steps N"), std::string::npos);
  EXPECT_NE(help.out.find("что наступит раньше"), std::string::npos) << "which limit wins";
}

// --record-used writes the puzzle's words to the used-words file at once, so the next puzzle of
// a batch does not repeat them.
TEST_F(CliFaults, RecordUsedKeepsTheNextPuzzleFromRepeatingAnswers) {
  ASSERT_EQ(read(home / "limitword.txt"), "");
  CliRun first = run("--seed 7 fill --type cross --height 9 --width 9 --record-used");
  ASSERT_EQ(first.code, 0) << first.err;
  EXPECT_NE(first.err.find("внесено"), std::string::npos) << first.err;
  const std::vector<std::string> used = Lines(read(home / "limitword.txt"));
  ASSERT_GE(used.size(), 10u);
  for (const std::string& entry : used) EXPECT_EQ(entry.rfind("\t", 0), 0u) << entry;
  // The same seed again: the first puzzle's words are now excluded.
  CliRun second = run("--seed 7 fill --type cross --height 9 --width 9 --json");
  ASSERT_EQ(second.code, 0) << second.err;
  for (const std::string& entry : used) {
    std::string word = entry.substr(1);
    while (!word.empty() && word.back() == '\r') word.pop_back();
    EXPECT_EQ(second.out.find("\"word\":\"" + ToUtf8(word) + "\""), std::string::npos) << ToUtf8(word);
  }
  // Without the option the file is not touched.
  const std::string before = read(home / "limitword.txt");
  ASSERT_EQ(run("--seed 8 fill --type cross --height 9 --width 9").code, 0);
  EXPECT_EQ(read(home / "limitword.txt"), before);
}

// Thirty writers of one -o path at once all succeed (the fixed temporary name made two in three
// fail) and leave one whole file and no temporary.
TEST_F(CliFaults, ManyWritersOfOneOutputAllSucceed) {
  const std::string out = (home / "shared.cro").string();
  std::string script;
  for (int i = 0; i < 30; ++i)
    script += command("--seed " + std::to_string(i) + " generate --type cross --height 9 --width 9 -o " + out) +
              " >/dev/null 2>&1 || echo failed &\n";
  script += "wait\n";
  FILE* p = popen(script.c_str(), "r");
  std::string said;
  char buf[256];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) said.append(buf, n);
  pclose(p);
  EXPECT_EQ(said, "");
  CliRun j = run("fill --grid " + out + " --max-steps 1 --json");
  EXPECT_NE(j.err.find("Не заполнено"), std::string::npos) << "the file reads as a grid: " << j.err;
  for (const auto& e : std::filesystem::directory_iterator(home))
    EXPECT_EQ(e.path().filename().string().find(".shared.cro."), std::string::npos) << e.path();
}

}  // namespace
}  // namespace zg::clitest
