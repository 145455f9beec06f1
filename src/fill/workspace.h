#pragma once
// The one aggregate that owns every process-wide object of the program and the pointers to the
// ports. It is passed explicitly; every test builds a fresh one.
#include <memory>
#include <string>

#include "base/clock.h"
#include "base/painter.h"
#include "base/rng.h"
#include "base/shell.h"
#include "dictionary/word_lists.h"
#include "dictionary/word_store.h"
#include "fill/fill_run.h"
#include "fill/fillword_state.h"
#include "generators/scanword_layout.h"
#include "model/alphabet.h"
#include "model/commands.h"
#include "model/grid.h"
#include "model/settings.h"
#include "model/ui_state.h"
#include "words/definition_list.h"
#include "words/key_word.h"

namespace zg {

struct Workspace {
  Workspace(Shell& shell, Clock& clock, GridPainter& painter)
      : shell(&shell), clock(&clock), painter(&painter) {}

  Shell* shell;
  Clock* clock;
  GridPainter* painter;

  std::string homeDir = ".";      // the current directory at start-up
  std::string dictionaryPath;     // fixed at start-up from Edit10 (or "Загрузить новый")
  bool dictionaryMissing = false; // the not-found mark

  Settings settings;
  StartupCopy startup;
  Alphabet alphabet;
  Grid grid;
  WordStore store;
  UsedWordsList usedWords;
  Blacklist blacklist;
  FillRun fill;
  DefinitionList definitions;
  FillwordState fillword;  // the chosen words of a fillword and their layout
  DefinitionRows definitionsWindow;  // the rows of the definitions window
  CommandStates commands;
  StatusBarState status;
  SolveControlState solveControl;
  GridViewState view;  // the grid area as the type set-ups leave it
  Rng rng;
  KeyWordCells keyWord;  // the cells "Ключевое слово" chose, which the printed puzzle numbers
  std::unique_ptr<ScanwordLayout> layout;  // the last scanword layout run and its kept layouts
};

}  // namespace zg
