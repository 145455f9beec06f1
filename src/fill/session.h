#pragma once
// The core's part of start-up, shared by the desktop program and the command-line tool: the
// settings file, the machine speed, the alphabet, the word lists and the start-up check of the
// main dictionary, in the order the main window's creation runs them.
#include <string>

#include "fill/workspace.h"
#include "generators/grid_context.h"

namespace zg {

struct SessionOptions {
  bool measureSpeed = true;  // the start-up speed loop (about 0.1 s); tests and batch runs skip it
};

// Every problem found is reported through the workspace's shell; none of them stops start-up.
// A damaged or missing settings file leaves the defaults for the fields it did not give.
void StartSession(Workspace& ws, const std::string& homeDir, const SessionOptions& options = {});

// The language file of the home directory.
std::string LanguageFilePath(const Workspace& ws);

// The parts of the workspace a generator or a type set-up works on.
GridContext MakeGridContext(Workspace& ws);

// "Выход" and closing the main window: the used-words file is written (the settings are not).
bool EndSession(Workspace& ws);

// Writes the used-words file (Edit12 of the home directory) atomically; error says why not.
// The desktop writes it after every completed fill and every "Внести в список", so a crash or a
// kill loses none of the words of the run.
bool SaveUsedWords(Workspace& ws, std::string* error = nullptr);

// "Внести в список" for a completed fill, with the file written at once (zagadnik-cli
// --record-used). False when the dictionary cannot be read or the file cannot be written.
bool RecordPuzzleWords(Workspace& ws, int& added, std::string& error);

}  // namespace zg
