// The dictionary tools as the user drives them: editor, search, merge and converter.
#include <QAbstractItemModel>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <fstream>
#include <sstream>

#include "base/codepage.h"
#include "base/textfile.h"
#include "dictionary/dictionary_document.h"
#include "ui/converter_window.h"
#include "ui/desktop_fixture.h"
#include "ui/dictionary_editor_window.h"
#include "ui/dictionary_merge_window.h"
#include "ui/dictionary_search_window.h"

namespace zg {
namespace {

// Drives the dictionary editor, search, merge and converter windows through their widgets, then
// checks both what the widgets show and what lands in files under the temporary home. Each test
// calls start() first, because the menu commands and window lookups go through the desktop it
// creates. window() fires a command and finds the window it opened, child() then finds controls
// inside it by object name, and type() stands in for the keyboard. The recording shell collects
// the messages, so refusals can be checked without a dialog. Expected file contents are built with
// Cp(), since the dictionaries are compared in their code page rather than in UTF-8.
class DictionaryWindowsTest : public testing::DesktopTest {
 protected:
  // A fatal ASSERT needs a function returning void, so a failed lookup is recorded here and null
  // is returned; callers stop on it with their own ASSERT_NE.
  template <typename W>
  W* window(const char* name, const char* command) {
    trigger(command);
    auto* w = main().findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    if (w) {
      EXPECT_TRUE(w->isVisible()) << name;
    }
    return w;
  }
  // findChild matches on type as well as object name, so asking for the wrong widget class gives
  // null just as a wrong name does. Most callers use the result at once.
  template <typename T>
  T* child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  // Binary mode keeps each \r\n as two bytes, which the exact size and content comparisons in the
  // editor test depend on.
  std::string bytes(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  // Typing as the user does: the edit's own signal follows (QTest types ASCII keys only).
  void type(QLineEdit* edit, const char* text) {
    edit->clear();
    const QString t = QString::fromUtf8(text);
    edit->setText(t);
    // setText emits textChanged but not textEdited, which Qt reserves for edits by the user, so
    // handlers bound to the latter run only because of this line. They may change the text again,
    // as the converter's level box does.
    emit edit->textEdited(t);
  }
};

// The editor opens the main dictionary, adds an entry through its panel and saves: the file
// grows by exactly that line, in its letter group, and the program reads it again.
TEST_F(DictionaryWindowsTest, EditorAddsAnEntryAndTheMainDictionaryReloads) {
  start();
  auto* editor = window<DictionaryEditorWindow>("TSlovarRead", "N37");
  ASSERT_NE(editor, nullptr);
  auto* tabs = child<QTabBar>(editor, "TabControl1");
  auto* table = child<QTableView>(editor, "StringGrid1");
  // A tab click before a file is loaded does nothing.
  emit tabs->tabBarClicked(3);
  EXPECT_EQ(table->model()->rowCount(), 1);

  const std::filesystem::path file = home / "wordswin.dct";
  const std::string before = bytes(file);
  const long linesBefore = ws().store.linesRead;
  ASSERT_TRUE(editor->loadFile(file.string()));
  EXPECT_EQ(editor->windowTitle(), QString::fromUtf8("Редактор словарей - wordswin.dct"));
  EXPECT_EQ(tabs->count(), ws().alphabet.count);
  const DictionaryDocument& doc = editor->document();
  // Letter groups count from 1, and the table holds one row more than the group has entries.
  EXPECT_EQ(table->model()->rowCount(), doc.groupSize(1) + 1);
  emit tabs->tabBarClicked(2);  // В
  // Tabs count from 0 and letters from 1: tab 2 is letter 3, after А and Б.
  EXPECT_EQ(editor->currentLetter(), 3);
  EXPECT_EQ(table->model()->data(table->model()->index(0, 2)).toString().left(1),
            QString::fromUtf8("В"));

  child<QToolButton>(editor, "SpeedButton1")->click();
  type(child<QLineEdit>(editor, "Edit1"), "2");
  type(child<QLineEdit>(editor, "Edit2"), "щщуръ");
  child<QPlainTextEdit>(editor, "Memo1")->setPlainText(QString::fromUtf8("Проверочное слово"));
  child<QPushButton>(editor, "OkButton")->click();
  // The streamed text is evaluated only when the check fails, and then the list has an element, so
  // at(0) cannot throw.
  EXPECT_TRUE(shell.messages.empty()) << shell.messages.at(0).text;
  // Adding the word moves the editor to its letter. The cast matters because Щ lies above 127 in
  // the code page and a signed char would make it negative.
  EXPECT_EQ(editor->currentLetter(),
            ws().alphabet.positionOfCapital(static_cast<uint8_t>(Cp("Щ")[0])));
  ASSERT_TRUE(editor->saveFile(file.string()));

  const std::string after = bytes(file);
  const std::string added = Cp("2\t\tЩщуръ\tПроверочное слово\r\n");
  ASSERT_EQ(after.size(), before.size() + added.size());
  const size_t at = after.find(added);
  ASSERT_NE(at, std::string::npos);
  // With the new line cut out, the rest must equal the old file byte for byte, so saving may not
  // reorder or rewrite other entries.
  EXPECT_EQ(after.substr(0, at) + after.substr(at + added.size()), before);
  // Saving over the main dictionary makes the running program read it again, with no further
  // command.
  EXPECT_EQ(ws().store.linesRead, linesBefore + 1);
}

TEST_F(DictionaryWindowsTest, EditorRefusesAFileOutOfAlphabetOrder) {
  start();
  auto* editor = window<DictionaryEditorWindow>("TSlovarRead", "ToolButton6");
  ASSERT_NE(editor, nullptr);
  const std::string bad = (home / "bad.dct").string();
  ASSERT_TRUE(WriteLinesAtomic(bad, {Cp("1\t\tБак"), Cp("1\t\tАрка")}));
  EXPECT_FALSE(editor->loadFile(bad));
  EXPECT_TRUE(shell.saw("Словарь испорчен"));
  EXPECT_TRUE(shell.saw("строка 2"));
  EXPECT_FALSE(editor->document().loaded());
}

TEST_F(DictionaryWindowsTest, SearchFindsByMaskAndRefusesANonLetter) {
  start();
  auto* search = window<DictionarySearchWindow>("TSearchForm", "N70");
  ASSERT_NE(search, nullptr);
  auto* mask = child<QLineEdit>(search, "Edit3");
  auto* grid = child<QTableWidget>(search, "StringGrid2");
  child<QSpinBox>(search, "RzNumericEdit1")->setValue(3);
  // Each asterisk stands for exactly one letter, so this mask allows only five-letter words
  // beginning with к; the capital is made small by the search.
  mask->setText(QString::fromUtf8("К****"));
  child<QPushButton>(search, "Button1")->click();
  EXPECT_EQ(mask->text(), QString::fromUtf8("к****"));
  ASSERT_GT(grid->rowCount(), 2);
  const int found = grid->rowCount() - 1;  // one empty row at the end
  EXPECT_EQ(child<QLabel>(search, "Label2")->text(),
            QString::fromUtf8("Количество найденных слов    ") + QString::number(found));
  for (int r = 0; r < found; ++r) {
    EXPECT_EQ(grid->item(r, 0)->text(), "3");
    EXPECT_TRUE(grid->item(r, 1)->text().startsWith(QString::fromUtf8("к")));
    EXPECT_EQ(grid->item(r, 1)->text().size(), 5);
  }
  // A question mark is neither a letter nor the asterisk, so the search clears the mask and the
  // earlier results, leaving just the empty row.
  mask->setText(QString::fromUtf8("к?т"));
  child<QPushButton>(search, "Button1")->click();
  EXPECT_EQ(mask->text(), "");
  EXPECT_EQ(grid->rowCount(), 1);
}

TEST_F(DictionaryWindowsTest, MergeWritesTheCombinedDictionary) {
  start();
  auto* merge = window<DictionaryMergeWindow>("TSlivForm", "N38");
  ASSERT_NE(merge, nullptr);
  EXPECT_EQ(merge->height(), 225);
  // One word repeats and one is new, so two supplement lines add only one. Я ends the alphabet,
  // which is why the new entry is expected last.
  ASSERT_TRUE(WriteLinesAtomic((home / "sup.dct").string(),
                               {Cp("2\t1\tАбажур\tЛампа"), Cp("2\t1\tЯщерр")}));
  // Bare file names are enough: the result is looked for in the home folder.
  child<QLineEdit>(merge, "Edit1")->setText("wordswin.dct");
  child<QLineEdit>(merge, "Edit2")->setText("sup.dct");
  child<QLineEdit>(merge, "Edit3")->setText("all.dct");
  child<QRadioButton>(merge, "RadioButton4")->setChecked(true);
  child<QPushButton>(merge, "Button1")->click();
  ASSERT_TRUE(FileExists((home / "all.dct").string()))
      << (shell.messages.empty() ? "" : shell.messages[0].text);
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadLines((home / "all.dct").string(), lines));
  std::vector<std::string> original;
  ASSERT_TRUE(ReadLines((home / "wordswin.dct").string(), original));
  EXPECT_EQ(lines.size(), original.size() + 1);  // "абажур" is in the main dictionary already
  EXPECT_EQ(lines.back(), Cp("2\t1\tЯщерр"));
  EXPECT_TRUE(shell.saw("не добавлено одинаковых: 1"))
      << (shell.messages.empty() ? "" : shell.messages.back().text);
}

TEST_F(DictionaryWindowsTest, ConverterPreparesItsSeparatorsAndListsBadWords) {
  start();
  auto* conv = window<ConverterWindow>("TconvertForm", "N33");
  ASSERT_NE(conv, nullptr);
  auto* level = child<QCheckBox>(conv, "CheckBox1");
  // With the box off the level has to come from Edit5, which is still empty, so the first
  // conversion is refused.
  level->setChecked(false);
  const std::string src = (home / "src.txt").string();
  ASSERT_TRUE(WriteFileAtomic(src, "кот - зверь;хищник\nя1 - плохо\nдом - жильё\n"));
  EXPECT_FALSE(conv->convert(src, (home / "out.dct").string()));
  EXPECT_TRUE(shell.saw("Установите уровень"));

  type(child<QLineEdit>(conv, "Edit5"), "7");  // only 1..5 stay
  EXPECT_EQ(child<QLineEdit>(conv, "Edit5")->text(), "");
  type(child<QLineEdit>(conv, "Edit5"), "2");
  type(child<QLineEdit>(conv, "Edit2"), " - ");
  EXPECT_FALSE(child<QRadioButton>(conv, "RadioButton2")->isChecked());
  type(child<QLineEdit>(conv, "Edit3"), ";");
  // "кот - зверь;хищник" splits at " - " into word and text, then at ";" into two entries. With
  // "дом" that makes three lines, sorted so that Дом precedes Кот, each with level 2 and a capital
  // first letter.
  ASSERT_TRUE(conv->convert(src, (home / "out.dct").string()));
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadLines((home / "out.dct").string(), lines));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], Cp("2\t\tДом\tжильё"));
  EXPECT_EQ(lines[2], Cp("2\t\tКот\tхищник"));
  auto* bad = child<QListWidget>(conv, "ListBox1");
  ASSERT_EQ(bad->count(), 1);
  EXPECT_TRUE(bad->item(0)->text().contains(QString::fromUtf8("я1")));
  // The count is of source lines, including the rejected "я1"; it equals the three entries written
  // only by coincidence.
  EXPECT_EQ(child<QLabel>(conv, "Panel1")->text(), QString::fromUtf8("Обработано строк 3"));
  // Checking "Табулятор" again empties its edit.
  child<QRadioButton>(conv, "RadioButton2")->click();
  EXPECT_EQ(child<QLineEdit>(conv, "Edit2")->text(), "");
  EXPECT_TRUE(child<QRadioButton>(conv, "RadioButton2")->isChecked());
}

}  // namespace
}  // namespace zg
