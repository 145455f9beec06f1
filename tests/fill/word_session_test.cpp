// Filling a grid by hand ("Ручное заполнение"): the slots are laid out from the pattern, words
// go in one by one through the alternatives, and the menus and the definitions follow.
#include "fill/word_session.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "dictionary/dictionary_test_support.h"
#include "fill/fill_test_support.h"
#include "fill/grid_editing.h"
#include "words/grid_history.h"
#include "model/grid_ops.h"
#include "words/clue_editing.h"

namespace zg {
namespace {

class ManualFillTest : public testing::TempDirTest {
 public:
  void SetUp() override {
    TempDirTest::SetUp();
    rig = std::make_unique<testing::CommandRig>(writeLines(
        "wordswin.dct", {"1\t\tКот\tДомашний зверь", "1\t\tКум\tКрестный отец", "1\t\tМир\tВселенная",
                         "1\t\tМир\tПокой", "1\t\tМор\tПовальная болезнь", "1\t\tТор\tБог грома"}));
    ws().settings.setRange("TrackBar1", {1, 3});
    ws().grid.GridType = gridtype::kCross;
    ws().grid.FieldSize = 5;
    // A ring of four three-letter words: top and bottom across, left and right down.
    testing::DrawPattern(ws().grid, {"###", "#.#", "###"});
    ws().commands.setChecked("N56", true);
  }
  Workspace& ws() { return rig->ws; }

  int slotAt(int x, int y, char d) const { return rig->slotAt(x, y, d); }

  // Inserts a word into a slot as "Вставить слово" and "ОК" do, with the first fitting line of
  // the word; false when the alternatives do not offer it.
  bool insert(int slot, std::string_view utf8Word, std::string_view utf8Definition = {}) {
    auto t = TargetOfSlot(ws().grid, slot);
    if (!t) return false;
    Alternatives alt;
    std::string error;
    EXPECT_TRUE(BuildWorkspaceAlternatives(ws(), *t, alt, error)) << error;
    for (AlternativeLine line : alt.lines) {
      if (line.word != Cp(utf8Word)) continue;
      if (!utf8Definition.empty()) {
        line.definition = Cp(utf8Definition);
        line.edited = true;
      }
      EXPECT_TRUE(ApplyAlternative(ws().grid, ws().definitions, WordOperation::Add, *t, alt.oldRawWord, line,
                                   ws().alphabet));
      FinishWordOperation(ws(), WordOperation::Add, &line);
      return true;
    }
    return false;
  }

  // Every entry is the word of a slot and carries that slot's number and direction; every slot
  // with a word has its entry.
  void expectListMatchesGrid() {
    const CellMatrix<int> numbers = NumberWords(ws().grid);
    const DefinitionList& list = ws().definitions;
    int words = 0;
    for (int k = 1; k <= ws().grid.SlotCount; ++k) {
      const Slot& s = ws().grid.WordSlot[k];
      if (s.word.empty()) continue;
      ++words;
      int found = 0;
      for (int i = 1; i <= list.EntryCount; ++i) {
        std::string stored;
        StoredWord(list.entries[i].answer, ws().alphabet, stored);
        if (stored != s.word) continue;
        ++found;
        EXPECT_EQ(list.entries[i].number, numbers(s.x, s.y)) << ToUtf8(s.word);
        EXPECT_EQ(list.entries[i].direction, s.direction) << ToUtf8(s.word);
      }
      EXPECT_EQ(found, 1) << ToUtf8(s.word);
    }
    EXPECT_EQ(list.EntryCount, words);
    int across = 0;
    while (across < list.EntryCount && list.entries[across + 1].direction == 'G') ++across;
    EXPECT_EQ(list.AcrossCount, across);
  }

  std::string definitionOf(std::string_view utf8Answer) const {
    for (int i = 1; i <= rig->ws.definitions.EntryCount; ++i)
      if (ToUtf8(rig->ws.definitions.entries[i].answer) == utf8Answer)
        return ToUtf8(rig->ws.definitions.entries[i].definition);
    return "(none)";
  }

  std::unique_ptr<testing::CommandRig> rig;
};

TEST_F(ManualFillTest, AWholePuzzleIsBuiltWordByWordAndTheMenusFollow) {
  ASSERT_FALSE(GridHasLetters(ws().grid));
  ASSERT_TRUE(PrepareManualInsert(ws()));
  ASSERT_EQ(ws().grid.SlotCount, 4);
  EXPECT_FALSE(ws().fill.running);
  const int top = slotAt(1, 1, 'G'), left = slotAt(1, 1, 'H'), right = slotAt(3, 1, 'H'), bottom = slotAt(1, 3, 'G');
  ASSERT_TRUE(top && left && right && bottom);

  ASSERT_TRUE(insert(top, "кот"));
  ASSERT_TRUE(insert(left, "кум"));
  ASSERT_TRUE(insert(right, "тор"));
  expectListMatchesGrid();
  EXPECT_FALSE(ws().commands.enabled("Opr_Btn"));
  EXPECT_TRUE(ws().commands.enabled("Solve_Btn"));
  // The unfinished puzzle shows the words placed so far.
  EXPECT_EQ(ws().definitionsWindow.entryOfRow.size(), ws().definitionsWindow.rows.size());
  EXPECT_EQ(definitionOf("Кот"), "Домашний зверь");

  // м.р between the two down words: мор is offered beside мир; кот, used above, is not.
  ASSERT_FALSE(insert(bottom, "кот"));
  ASSERT_TRUE(insert(bottom, "мир", "Земной шар"));
  EXPECT_TRUE(GridComplete(ws().grid));
  EXPECT_TRUE(ws().grid.GridFilled);
  expectListMatchesGrid();
  for (const char* on : {"Opr_Btn", "N9", "N10", "WMFPreview", "ToolButton13"}) EXPECT_TRUE(ws().commands.enabled(on)) << on;
  for (const char* off : {"Solve_Btn", "N44"}) EXPECT_FALSE(ws().commands.enabled(off)) << off;
  // The full build of the complete puzzle keeps the definition the user wrote in the window.
  EXPECT_EQ(definitionOf("Мир"), "Земной шар");
  EXPECT_EQ(ws().definitions.AcrossCount, 2);

  // Deleting a word makes the puzzle incomplete again; its crossing letters stay.
  auto t = TargetOfSlot(ws().grid, top);
  ASSERT_TRUE(DeleteWord(ws().grid, ws().definitions, *t, ws().alphabet));
  FinishWordOperation(ws(), WordOperation::Delete, nullptr);
  expectListMatchesGrid();
  EXPECT_EQ(ws().definitions.EntryCount, 3);
  EXPECT_FALSE(ws().commands.enabled("Opr_Btn"));
  EXPECT_TRUE(ws().commands.enabled("Solve_Btn"));
  EXPECT_EQ(ws().grid.CellLetter(1, 1), Cp("к")[0]);
  EXPECT_EQ(ws().grid.CellLetter(3, 1), Cp("т")[0]);
  EXPECT_FALSE(ws().grid.hasLetter(2, 1));
  EXPECT_EQ(definitionOf("Мир"), "Земной шар");
}

TEST_F(ManualFillTest, AClueEditedInTheListSurvivesTheFullBuildOfALaterInsert) {
  ASSERT_TRUE(PrepareManualInsert(ws()));
  const int top = slotAt(1, 1, 'G'), left = slotAt(1, 1, 'H'), right = slotAt(3, 1, 'H'), bottom = slotAt(1, 3, 'G');
  ASSERT_TRUE(insert(top, "кот"));
  ASSERT_TRUE(insert(left, "кум"));
  ASSERT_TRUE(insert(right, "тор"));
  DefinitionsContext ctx = WordDefinitionsContext(ws());
  int row = 0;
  for (size_t r = 0; r < ws().definitionsWindow.rows.size(); ++r)
    if (ws().definitionsWindow.rows[r][0] == "Тор") row = static_cast<int>(r);
  ASSERT_GT(row, 0);
  ASSERT_TRUE(EditDefinition(ctx, row, Cp("Скандинавский громовержец")));
  ASSERT_TRUE(insert(bottom, "мир"));  // completes the grid: a full build
  EXPECT_EQ(definitionOf("Тор"), "Скандинавский громовержец");
  EXPECT_EQ(definitionOf("Кот"), "Домашний зверь");
}

TEST_F(ManualFillTest, TypedLettersWithoutSlotsBecomeSlotsWithoutLosingALetter) {
  for (int x = 1; x <= 3; ++x) ws().grid.CellLetter(x, 1) = Cp("кот")[x - 1];
  ws().grid.CellLetter(1, 2) = Cp("у")[0];
  ASSERT_TRUE(GridHasLetters(ws().grid));
  ASSERT_TRUE(FindManualSlots(ws()));
  ASSERT_EQ(ws().grid.SlotCount, 4);
  EXPECT_EQ(ws().grid.WordSlot[slotAt(1, 1, 'G')].word, Cp("кот"));
  EXPECT_EQ(ws().grid.WordSlot[slotAt(1, 1, 'H')].word, "");  // к у . is not a word yet
  EXPECT_EQ(ws().grid.CellLetter(1, 2), Cp("у")[0]);
  // The crossings are known: the left word keeps its к and у, only м fits.
  auto t = TargetOfSlot(ws().grid, slotAt(1, 1, 'H'));
  ASSERT_TRUE(t);
  EXPECT_TRUE(t->fixed[1]);
  Alternatives alt;
  std::string error;
  ASSERT_TRUE(BuildWorkspaceAlternatives(ws(), *t, alt, error));
  ASSERT_EQ(alt.lines.size(), 1u);
  EXPECT_EQ(ToUtf8(alt.lines[0].rawWord), "Кум");
}

TEST_F(ManualFillTest, DeleteAndInsertAreOfferedOnlyWhileManualFillIsOnForTheirTypes) {
  struct Case {
    const char* type;
    bool checked;
    bool enabled;
  };
  for (const Case& c : {Case{gridtype::kCross, true, true}, Case{gridtype::kScan, true, true},
                        Case{gridtype::kCross, false, false}, Case{gridtype::kEstonian, true, false},
                        Case{gridtype::kFillword, true, false}}) {
    ws().grid.GridType = c.type;
    ws().commands.setChecked("N56", c.checked);
    UpdateManualFillCommands(ws());
    EXPECT_EQ(ws().commands.enabled("N53"), c.enabled) << c.type << c.checked;
    EXPECT_EQ(ws().commands.enabled("N55"), c.enabled) << c.type << c.checked;
  }
}

TEST_F(ManualFillTest, TheKeyWordOfTheSettingsIsPlacedOrRefusedWithItsMessage) {
  ASSERT_TRUE(PrepareManualInsert(ws()));
  ASSERT_TRUE(insert(slotAt(1, 1, 'G'), "кот"));
  ws().settings.setText("Edit8", Cp("ТОК"));  // capitals are the small letters of the grid
  ASSERT_TRUE(PlaceWorkspaceKeyWord(ws()));
  EXPECT_EQ(ws().keyWord.cellOf(1), (CellPos{3, 1}));
  EXPECT_EQ(ws().keyWord.cellOf(2), (CellPos{2, 1}));
  EXPECT_EQ(ws().keyWord.cellOf(3), (CellPos{1, 1}));
  EXPECT_TRUE(rig->shell.messages.empty());
  ws().settings.setText("Edit8", Cp("кит"));
  EXPECT_FALSE(PlaceWorkspaceKeyWord(ws()));
  EXPECT_TRUE(rig->shell.saw("Невозможно разместить ключевое слово"));
  EXPECT_FALSE(ws().keyWord.placed);
}

// A scanword typed by hand: three question cells whose arrows lead to кот across and кум and тор
// down.
//     1 2 3 4
//  1  . v . v
//  2  > к о т
//  3  . у . о
//  4  . м . р
class TypedScanwordTest : public ManualFillTest {
 public:
  void SetUp() override {
    ManualFillTest::SetUp();
    Grid& g = ws().grid;
    ClearGrid(g);
    g.GridType = gridtype::kScan;
    testing::DrawPattern(g, {"....", ".###", ".#.#", ".#.#"});
    g.LetterCellCount = CountLetterCells(g);
    g.ArrowCode(2, 1) = 8;  // down, from the cell below
    g.ArrowCode(4, 1) = 8;
    g.ArrowCode(1, 2) = 1;  // across, from the cell to the right
    const char* letters[] = {"к", "о", "т", "у", "о", "м"};
    const CellPos cells[] = {{2, 2}, {3, 2}, {4, 2}, {2, 3}, {4, 3}, {2, 4}};
    for (int i = 0; i < 6; ++i) g.CellLetter(cells[i].x, cells[i].y) = Cp(letters[i])[0];
    // (4, 4) is left for the last typed letter.
  }
};

TEST_F(TypedScanwordTest, TheLastTypedLetterFinishesAScanwordAsOneUndoStep) {
  GridHistory history;
  GridEditor editor(ws(), history);
  ASSERT_TRUE(editor.select({4, 4}));
  std::string why;
  EXPECT_EQ(editor.type(Cp("р")[0]), TypeOutcome::Written);
  ASSERT_TRUE(FinishTypedGrid(ws(), &why)) << why;

  const Grid& g = ws().grid;
  EXPECT_TRUE(g.GridFilled);
  ASSERT_EQ(g.SlotCount, 3);
  EXPECT_EQ(g.WordSlot[slotAt(2, 2, 'G')].word, Cp("кот"));
  EXPECT_EQ(g.WordSlot[slotAt(2, 2, 'H')].word, Cp("кум"));
  EXPECT_EQ(g.WordSlot[slotAt(4, 2, 'H')].word, Cp("тор"));
  // One entry per question, with the dictionary's definition, in the four columns of a scanword.
  ASSERT_EQ(ws().definitions.EntryCount, 3);
  EXPECT_EQ(definitionOf("Кот"), "Домашний зверь");
  EXPECT_EQ(definitionOf("Кум"), "Крестный отец");
  EXPECT_EQ(definitionOf("Тор"), "Бог грома");
  EXPECT_EQ(ws().definitionsWindow.columnCount, 4);
  EXPECT_TRUE(ws().definitionsWindow.visible);
  for (const char* on : {"Opr_Btn", "N9", "N10", "WMFPreview", "ToolButton13"})
    EXPECT_TRUE(ws().commands.enabled(on)) << on;
  EXPECT_FALSE(ws().commands.enabled("Solve_Btn"));

  ASSERT_EQ(history.undoSteps(), 1);
  history.undo(ws().grid, ws().definitions);
  EXPECT_FALSE(g.GridFilled);
  EXPECT_FALSE(g.hasLetter(4, 4));
  EXPECT_EQ(ws().definitions.EntryCount, 0);
}

TEST_F(TypedScanwordTest, AScanwordWhoseQuestionsAndWordsDoNotMatchIsNotFinished) {
  struct Case {
    const char* what;
    std::function<void(Grid&)> spoil;
    const char* message;  // a part of the message; empty: none
  };
  const std::vector<Case> cases = {
      {"a word without a question", [](Grid& g) { g.ArrowCode(4, 1) = 0; },
       "к слову «тор» (по вертикали, клетка 4 : 4) не ведёт ни одна стрелка вопроса"},
      {"an arrow to no word's start", [](Grid& g) { g.ArrowCode(1, 2) = 2; },
       "стрелка вопроса (клетка 1 : 4) не ведёт к первой букве слова"},
      {"an arrow into the middle of a word", [](Grid& g) { g.ArrowCode(3, 1) = 8; },
       "стрелка вопроса (клетка 3 : 5)"},
      {"an empty letter cell", [](Grid& g) { g.CellLetter(4, 4) = ' '; }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    ws().grid.CellLetter(4, 4) = Cp("р")[0];
    c.spoil(ws().grid);
    const Grid before = ws().grid;
    std::string why;
    EXPECT_FALSE(FinishTypedGrid(ws(), &why));
    if (*c.message)
      EXPECT_NE(why.find(c.message), std::string::npos) << why;
    else
      EXPECT_EQ(why, "");
    EXPECT_TRUE(SameGrid(ws().grid, before)) << "nothing changed";
    EXPECT_EQ(ws().definitions.EntryCount, 0);
    EXPECT_FALSE(ws().commands.enabled("Opr_Btn"));
  }
}

}  // namespace
}  // namespace zg
