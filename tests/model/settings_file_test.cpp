#include "model/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/codepage.h"
#include "base/textfile.h"

namespace zg {
namespace {

namespace fs = std::filesystem;

class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = fs::temp_directory_path() /
            ("zg_settings_" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(home_);
    fs::create_directories(home_);
  }
  void TearDown() override { fs::remove_all(home_); }

  std::string home() const { return home_.string(); }
  std::string cfg() const { return (home_ / kSettingsFileName).string(); }

  // The default file with some lines replaced (1-based), or cut after `keep` lines.
  void writeDefaultsWith(std::vector<std::pair<int, std::string>> changes, size_t keep = 133) {
    auto lines = SettingsFileLines(Settings());
    for (auto& [line, text] : changes) lines[line - 1] = text;
    lines.resize(keep);
    ASSERT_TRUE(WriteLinesAtomic(cfg(), lines));
  }

  SettingsLoadResult load(Settings& s) {
    StartupCopy startup;
    return LoadSettingsFile(home(), s, startup);
  }

  fs::path home_;
};

// Every stored field at a value other than its default.
Settings EveryStoredFieldChanged() {
  Settings s;
  for (const Settings::Field& f : Settings::fields()) {
    if (f.line == 0) continue;
    switch (f.kind) {
      case SettingKind::Flag:
        s.setFlag(f.key, !s.flag(f.key));
        break;
      case SettingKind::Range:
        s.setRange(f.key, {2, 5});
        break;
      case SettingKind::Text:
        s.setText(f.key, Cp("текст ") + f.key);
        break;
      case SettingKind::Radio:
        s.setNumber(f.key, 2);
        break;
      case SettingKind::Colour:
        s.setNumber(f.key, 0x123456);
        break;
      default:
        if (f.min == 0 && f.max == 0)
          s.setNumber(f.key, f.def + 7);
        else
          s.setNumber(f.key, f.def < f.max ? f.def + 1 : f.def - 1);
    }
  }
  s.setText("Edit4", "12");  // a number text
  return s;
}

TEST_F(SettingsFileTest, SaveThenLoadGivesBackEveryStoredField) {
  Settings saved = EveryStoredFieldChanged();
  ASSERT_TRUE(SaveSettingsFile(home(), saved));

  std::string bytes;
  ASSERT_TRUE(ReadFile(cfg(), bytes));
  size_t crlf = 0;
  for (size_t p = bytes.find("\r\n"); p != std::string::npos; p = bytes.find("\r\n", p + 2)) ++crlf;
  EXPECT_EQ(crlf, 133u);
  EXPECT_TRUE(bytes.ends_with("\r\n"));

  Settings loaded;
  SettingsLoadResult r = load(loaded);
  EXPECT_TRUE(r.ok()) << r.message;
  EXPECT_EQ(loaded, saved);
  for (const Settings::Field& f : Settings::fields())
    if (f.line != 0 && f.kind != SettingKind::Range && f.kind != SettingKind::Text) {
      EXPECT_NE(loaded.number(f.key), Settings().number(f.key)) << f.key;
    }
}

TEST_F(SettingsFileTest, FileHoldsValuesAtTheirLines) {
  Settings s;
  s.setRange("TrackBar9", {2, 4});
  s.setNumber("RadioButton8", 3);
  s.setText("Edit15", Cp("Спорт"));
  auto lines = SettingsFileLines(s);
  ASSERT_EQ(lines.size(), 133u);
  EXPECT_EQ(lines[8 - 1], "2");
  EXPECT_EQ(lines[9 - 1], "4");
  EXPECT_EQ(lines[98 - 1], "3");
  EXPECT_EQ(lines[128 - 1], Cp("Спорт"));
  EXPECT_EQ(lines[31 - 1], "12632256");
  EXPECT_EQ(lines[59 - 1], "10");
  EXPECT_EQ(lines[122 - 1], "5.0");
  EXPECT_EQ(lines[20 - 1], "");
}

TEST_F(SettingsFileTest, UnstoredFieldsStartFromDefaults) {
  Settings s;
  s.setNumber("SpinEdit39", 20);
  s.setNumber("SpinEdit21", 30);
  s.setNumber("ComboBox1", 3000);
  s.setText("Edit5", "x");
  s.setText("Edit8", "y");
  s.setFlag("CheckBox48", false);
  ASSERT_TRUE(SaveSettingsFile(home(), s));
  Settings loaded;
  ASSERT_TRUE(load(loaded).ok());
  EXPECT_EQ(loaded, Settings());
}

// "Только слова с определениями" lives beside cross.cfg, which keeps its 133 lines; a file
// without it, an old installation, keeps the filter off.
TEST_F(SettingsFileTest, ExtraFileKeepsTheDefinedOnlyFilter) {
  Settings s;
  s.setFlag("CheckBox58", true);
  ASSERT_TRUE(SaveSettingsFile(home(), s));
  EXPECT_EQ(SettingsFileLines(s).size(), 133u);
  Settings loaded;
  ASSERT_TRUE(load(loaded).ok());
  EXPECT_TRUE(loaded.flag("CheckBox58"));

  const std::string extra = (home_ / kExtraSettingsFileName).string();
  const struct {
    std::vector<std::string> lines;
    bool expected;
  } cases[] = {
      {{"CheckBox58=0"}, false},
      {{"CheckBox58=1"}, true},
      {{"Unknown=1", "CheckBox58=yes"}, false},  // ignored: the default stays
      {{}, false},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(WriteLinesAtomic(extra, c.lines));
    Settings read;
    ASSERT_TRUE(load(read).ok());
    EXPECT_EQ(read.flag("CheckBox58"), c.expected) << (c.lines.empty() ? "" : c.lines.back());
  }
  fs::remove(extra);
  Settings old;
  ASSERT_TRUE(load(old).ok());
  EXPECT_FALSE(old.flag("CheckBox58"));
}

TEST_F(SettingsFileTest, LineValuesAreReadAsTheSystemReadsThem) {
  const std::string h = home();
  struct Case {
    int line;
    std::string text;
    const char* key;
    int number;            // expected number (ignored for texts)
    std::string expected;  // expected text, for text fields
  } cases[] = {
      {85, "0", "RadioButton1", 1, ""},  // not a member: the group keeps its default
      {85, "4", "RadioButton1", 1, ""},
      {97, "2", "RadioButton6", 2, ""},
      {61, "2", "CheckBox8", 0, ""},  // a flag is on only when 1
      {37, "12 and more", "SpinEdit1", 12, ""},
      {37, "  +9", "SpinEdit1", 9, ""},
      {54, "-3", "SpinEdit18", 1, ""},  // clamped into 1..4
      {54, "-2147483648", "SpinEdit18", 1, ""},
      {86, "-2147483648", "SpinEdit23", 5, ""},  // no time to generate: the default
      {86, "2147483647", "SpinEdit23", 2147483647, ""},  // unbounded above
      {1, "9", "ComboBox2", 0, ""},  // no such language: unchanged
      {59, "07", "Edit4", 0, "7"},   // a text read back as a number
      {123, ".\\wordswin.dct", "Edit10", 0, h + "\\\\wordswin.dct"},
      {124, ".x.txt", "Edit11", 0, h + "\\x.txt"},
      {125, "/abs/limit.txt", "Edit12", 0, "/abs/limit.txt"},
      {126, ".dot", "Edit13", 0, ".dot"},  // only the file names are expanded
      {122, "", "Edit7", 0, ""},
  };
  for (const Case& c : cases) {
    writeDefaultsWith({{c.line, c.text}});
    Settings s;
    SettingsLoadResult r = load(s);
    EXPECT_TRUE(r.ok()) << c.line << ": " << r.message;
    if (s.kind(c.key) == SettingKind::Text)
      EXPECT_EQ(s.text(c.key), c.expected) << "line " << c.line << " '" << c.text << "'";
    else
      EXPECT_EQ(s.number(c.key), c.number) << "line " << c.line << " '" << c.text << "'";
  }
}

TEST_F(SettingsFileTest, ExpandedDictionaryNameOpensInTheHomeDirectory) {
  writeDefaultsWith({{123, ".\\wordswin.dct"}});
  ASSERT_TRUE(WriteLinesAtomic((home_ / "wordswin.dct").string(), {"1\t\tслово\tx"}));
  Settings s;
  ASSERT_TRUE(load(s).ok());
  std::string path = ResolveDataPath(home(), s.text("Edit10"));
  EXPECT_EQ(path, (home_ / "wordswin.dct").string());
  EXPECT_TRUE(FileExists(path));
  EXPECT_EQ(ResolveDataPath("/h", "dicts\\main.dct"), "/h/dicts/main.dct");
  EXPECT_EQ(ResolveDataPath("/h", "/other//x.dct"), "/other/x.dct");
}

TEST_F(SettingsFileTest, DamagedFileKeepsDefaultsFromTheBadLineOn) {
  // Lines before the damage are taken; the bad line and everything after keep their defaults.
  writeDefaultsWith({{37, "15"}, {56, "9"}, {57, "да"}, {58, "1"}, {123, "my.dct"}});
  Settings s;
  SettingsLoadResult r = load(s);
  EXPECT_EQ(r.status, SettingsLoadStatus::Damaged);
  EXPECT_EQ(r.damagedLine, 57);
  EXPECT_EQ(r.message,
            "Файл параметров cross.cfg повреждён в строке 57: ожидалось число. Остальные "
            "параметры взяты по умолчанию.");
  EXPECT_EQ(s.number("SpinEdit1"), 15);
  EXPECT_EQ(s.number("SpinEdit20"), 9);
  EXPECT_TRUE(s.flag("CheckBox5"));
  EXPECT_FALSE(s.flag("CheckBox7"));
  EXPECT_EQ(s.text("Edit10"), "wordswin.dct");
  EXPECT_EQ(s.text("Edit13"), Cp("Искусство"));
  EXPECT_EQ(s.number("TrackBar4"), 100);
}

TEST_F(SettingsFileTest, ShortFileAndBadRangeEnd) {
  struct Case {
    std::vector<std::pair<int, std::string>> changes;
    size_t keep;
    int damagedLine;
    const char* reason;
  } cases[] = {
      {{{100, "2"}}, 100, 101, "строка отсутствует"},
      {{}, 0, 1, "строка отсутствует"},
      {{{2, "2"}, {3, ""}}, 133, 3, "ожидалось число"},
      {{{1, "99999999999"}}, 133, 1, "ожидалось число"},
      // A second sign is no number (reading it as one negated the lowest long long).
      {{{37, "--9223372036854775808"}}, 133, 37, "ожидалось число"},
      {{{37, "+-5"}}, 133, 37, "ожидалось число"},
      {{{37, "-2147483649"}}, 133, 37, "ожидалось число"},
  };
  for (const Case& c : cases) {
    writeDefaultsWith(c.changes, c.keep);
    Settings s;
    SettingsLoadResult r = load(s);
    EXPECT_EQ(r.status, SettingsLoadStatus::Damaged);
    EXPECT_EQ(r.damagedLine, c.damagedLine);
    EXPECT_NE(r.message.find(c.reason), std::string::npos) << r.message;
    // A level range whose second line is bad keeps both defaults; line 100 was read.
    EXPECT_EQ(s.range("TrackBar1"), (LevelRange{1, 3}));
    if (c.keep == 100) {
      EXPECT_EQ(s.radio("RadioButton14"), 2);
    }
    EXPECT_TRUE(s.flag("CheckBox35"));
  }
}

TEST_F(SettingsFileTest, MissingFileIsCreatedWithDefaults) {
  Settings s;
  StartupCopy startup;
  startup.SpinEdit13 = 0;
  SettingsLoadResult r = LoadSettingsFile(home(), s, startup);
  EXPECT_EQ(r.status, SettingsLoadStatus::Created);
  EXPECT_FALSE(r.message.empty());
  EXPECT_EQ(s, Settings());
  EXPECT_EQ(startup.SpinEdit13, 12);
  EXPECT_EQ(startup.Edit10, "wordswin.dct");
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadLines(cfg(), lines));
  EXPECT_EQ(lines, SettingsFileLines(Settings()));
}

// A value out of range is told by file, line and caption (it was told by its key, "SpinEdit23",
// when a generation then failed at once).
TEST_F(SettingsFileTest, AValueOutOfRangeIsToldByLineAndCaption) {
  writeDefaultsWith({{86, "0"}, {54, "9"}, {37, "20"}});
  Settings s;
  SettingsLoadResult r = load(s);
  EXPECT_TRUE(r.ok()) << r.message;
  ASSERT_EQ(r.warnings.size(), 2u);
  EXPECT_EQ(r.warnings[0], "Файл параметров cross.cfg, строка 54: «Толщина линий» = 9 вне пределов 1..4; взято 4.");
  EXPECT_EQ(r.warnings[1],
            "Файл параметров cross.cfg, строка 86: «Максимальное время генерации, мин» = 0 вне пределов "
            "не меньше 1; взято 5 (по умолчанию).");
  EXPECT_EQ(s.number("SpinEdit23"), 5);
  EXPECT_EQ(s.number("SpinEdit18"), 4);
  EXPECT_EQ(s.number("SpinEdit1"), 20);
}

// A home where cross.cfg cannot be made (here a folder of that name stands in for a read-only
// home, which the administrator could still write) is said, not passed over.
TEST_F(SettingsFileTest, AFileThatCannotBeCreatedIsTold) {
  std::filesystem::create_directories(cfg());
  Settings s;
  StartupCopy startup;
  SettingsLoadResult r = LoadSettingsFile(home(), s, startup);
  EXPECT_EQ(r.status, SettingsLoadStatus::NotCreated);
  EXPECT_NE(r.message.find("Создать файл не удалось"), std::string::npos) << r.message;
  EXPECT_NE(r.message.find("это папка"), std::string::npos) << r.message;
  EXPECT_EQ(s, Settings());
}

TEST_F(SettingsFileTest, StartupCopyComesFromTheFile) {
  writeDefaultsWith({{2, "2"}, {3, "5"}, {21, Cp("О")}, {28, "0"}, {49, "20"}, {50, "8"}});
  Settings s;
  StartupCopy startup;
  ASSERT_TRUE(LoadSettingsFile(home(), s, startup).ok());
  EXPECT_EQ(startup.TrackBar1, (LevelRange{2, 5}));
  EXPECT_EQ(startup.Edit2, Cp("О"));
  EXPECT_FALSE(startup.CheckBox16);
  EXPECT_EQ(startup.SpinEdit13, 20);
  EXPECT_EQ(startup.SpinEdit14, 8);
}

// The shipped file is the built-in defaults except the grid sizes, which are the sizes a puzzle
// maker starts from rather than the smallest ones the program accepts.
TEST(ShippedSettingsTest, DataFileIsTheDefaultsWithWorkingGridSizes) {
  const std::pair<const char*, int> sizes[] = {
      {"SpinEdit1", 15},  {"SpinEdit2", 15},   // classic height, width
      {"SpinEdit3", 13},  {"SpinEdit4", 9},    // double: rows, double columns
      {"SpinEdit5", 20},  {"SpinEdit6", 15},   // scanword
      {"SpinEdit7", 9},   {"SpinEdit8", 9},    // cyclocrossword of four-cell rings
      {"SpinEdit9", 7},   {"SpinEdit10", 7},   // cyclocrossword of six-cell rings
      {"SpinEdit11", 11}, {"SpinEdit12", 11},  // Estonian
      {"SpinEdit15", 7},  {"SpinEdit16", 15},  // linear of two proverbs
      {"SpinEdit17", 15},                      // linear classic length
  };
  Settings expected;
  for (const auto& [key, value] : sizes) expected.setNumber(key, value);
  const std::string path = std::string(ZAGADNIK_DATA) + "/" + kSettingsFileName;
  std::string bytes;
  ASSERT_TRUE(ReadFile(path, bytes)) << path;
  std::string written;
  for (const std::string& line : SettingsFileLines(expected)) written += line + "\r\n";
  EXPECT_EQ(bytes, written) << "the file is what the program itself writes for these settings";

  std::vector<std::string> lines;
  ASSERT_TRUE(ReadLines(path, lines));
  Settings s;
  SettingsLoadResult r = ReadSettingsLines(lines, ZAGADNIK_DATA, kSettingsFileName, s);
  EXPECT_TRUE(r.ok()) << r.message;
  EXPECT_EQ(s, expected);
  for (const auto& [key, value] : sizes) EXPECT_EQ(s.number(key), value) << key;
}

}  // namespace
}  // namespace zg
