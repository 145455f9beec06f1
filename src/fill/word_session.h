#pragma once
// The word operations over the workspace, shared by the desktop and the command-line tool: the
// definitions and the menus after a word was deleted, inserted or changed.
#include <string>

#include "base/codepage.h"
#include "fill/workspace.h"
#include "words/definitions.h"
#include "words/word_operations.h"

namespace zg {

DefinitionsContext WordDefinitionsContext(Workspace& ws);

// The dictionary lines that fit the target, with the level range and sections of the settings.
bool BuildWorkspaceAlternatives(Workspace& ws, const WordTarget& target, Alternatives& out,
                                std::string& error);

// After a word operation: the definitions are rebuilt (regrouped after a change) and, with
// "Ручное заполнение" checked, the menus follow the completeness test. A full build draws the
// definitions of the other answers afresh, so the line the user chose keeps its definition.
void FinishWordOperation(Workspace& ws, WordOperation mode, const AlternativeLine* chosen);

// "Вставить слово" on a grid where no letter cell holds a letter: the level range is taken
// afresh, the dictionary is loaded with the current filters and the slots are found as for a
// classic fill (the crossings marked, the letters blanked). False when the slots cannot be used
// (the engine told the user why).
bool PrepareManualInsert(Workspace& ws);
// A grid with letters but no slot table (typed by hand, or a pattern never filled): the runs of
// letter cells become its slots, a run whose cells are all lettered holding that word, without
// blanking a letter. False when the grid exceeds the slot table (the message says so).
bool FindManualSlots(Workspace& ws);
// After a letter was typed into a classic crossword or a scanword: when every letter cell now
// holds a letter the grid is a finished puzzle, as a fill leaves one. Its runs become the slots
// with their words, the definitions are drawn from the dictionary (those the user wrote kept; a
// word the dictionary lacks gets an empty one to write in the window), the definitions window
// opens and the menus are those of a filled grid. False, changing nothing, while a letter cell
// is empty or on other types; false too when the slots cannot be laid out (the message says
// why). A scanword is finished only when its questions and words match (ScanwordQuestionGap);
// until then `why`, when given, says what is missing and nothing changes.
bool FinishTypedGrid(Workspace& ws, std::string* why = nullptr);
// What keeps a scanword from being a puzzle: a word (a run of two or more letter cells) that no
// question's arrow leads to, or an arrow that leads to no word's first cell in its direction.
// The message names the first one met row by row (cells as the status bar counts them: column,
// then the row from the bottom); empty when every word has its question and every question its
// word.
std::string ScanwordQuestionGap(const Grid& grid, CodePage codePage);
// Some letter cell holds a letter.
bool GridHasLetters(const Grid& grid);

// "Ключевое слово" with the key word of the settings (Edit8), into ws.keyWord; the message
// "Невозможно разместить ключевое слово" when it cannot be placed.
bool PlaceWorkspaceKeyWord(Workspace& ws);

// "Удалить слово" and "Вставить слово" are usable exactly while "Ручное заполнение" is
// checked, on the classic crossword and the scanword.
void UpdateManualFillCommands(Workspace& ws);

// The completeness test's menus: a complete grid enables the definitions and the picture and
// disables "Заполнить"; an incomplete one the opposite.
void ApplyCompleteness(Workspace& ws);

}  // namespace zg
