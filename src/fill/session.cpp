/*
 * Opens and closes a working session on a workspace. Starting makes the home directory absolute,
 * loads the settings, and from them the alphabet, the word lists and the dictionary, in an order
 * where later steps use what earlier ones stored. Problems are reported through the shell or kept
 * as a flag, and the start goes on. The used words are written back at the end of the session and
 * whenever a puzzle's words are recorded.
 */
#include "fill/session.h"

#include <filesystem>

#include "base/textfile.h"
#include "dictionary/loader.h"
#include "model/settings_file.h"
#include "words/used_words_command.h"

namespace zg {

std::string LanguageFilePath(const Workspace& ws) { return JoinPath(ws.homeDir, "language.dat"); }

void StartSession(Workspace& ws, const std::string& homeDir, const SessionOptions& options) {
  // Kept absolute: every file of the home directory is then found whatever the current
  // directory is later.
  std::error_code ec;
  // The error code overload does not throw for a path that cannot be made absolute; the directory
  // is then kept as given.
  std::filesystem::path home = std::filesystem::absolute(homeDir.empty() ? "." : homeDir, ec);
  ws.homeDir = ec ? homeDir : home.lexically_normal().string();
  // Normalising keeps a trailing slash, so "/data/" becomes "/data" here, while the size test
  // leaves the root "/" alone.
  if (ws.homeDir.size() > 1 && ws.homeDir.back() == '/') ws.homeDir.pop_back();

  // The splash window reads the settings before any other window exists.
  SettingsLoadResult settings = LoadSettingsFile(ws.homeDir, ws.settings, ws.startup);
  if (settings.status == SettingsLoadStatus::Damaged || settings.status == SettingsLoadStatus::NotCreated)
    ws.shell->message(MessageKind::Warning, settings.message);
  if (!settings.warnings.empty()) {  // one message, however many values are out of range
    std::string text;
    for (const std::string& warning : settings.warnings) text += (text.empty() ? "" : "\n") + warning;
    ws.shell->message(MessageKind::Warning, text);
  }

  if (options.measureSpeed) ws.fill.SpeedFactor = MeasureSpeedFactor(*ws.clock);

  // The main window reads the Russian alphabet; the parameters window then loads the alphabet
  // of the language the settings name.
  const std::string languageFile = LanguageFilePath(ws);
  const AlphabetLoad russian = LoadAlphabet(languageFile, 0, ws.alphabet);
  if (russian == AlphabetLoad::FileMissing)
    ws.shell->message(MessageKind::Error,
                      "Не найден файл алфавитов " + languageFile + ". Буквы языка неизвестны.");
  else if (russian != AlphabetLoad::Ok)
    ws.shell->message(MessageKind::Error,
                      "Файл алфавитов " + languageFile +
                          (russian == AlphabetLoad::SectionMissing ? " пуст или в нём нет раздела [Rus]"
                                                                   : " испорчен в разделе [Rus]") +
                          ". Буквы языка неизвестны.");
  const int language = ws.settings.number("ComboBox2");
  // Language 0 is the Russian alphabet loaded above, so only another choice needs a second load.
  if (language != 0 && LoadAlphabet(languageFile, language, ws.alphabet) == AlphabetLoad::SectionMissing)
    ws.shell->message(MessageKind::Warning, "В файле " + languageFile +
                                                " нет алфавита выбранного языка; оставлен русский алфавит.");

  ws.usedWords.limit = ws.settings.number("ComboBox1");
  ws.dictionaryPath = ResolveDataPath(ws.homeDir, ws.startup.Edit10);
  ReadUsedWords(ResolveDataPath(ws.homeDir, ws.startup.Edit12), ws.usedWords);
  ReadBlacklist(ResolveDataPath(ws.homeDir, ws.startup.Edit11), ws.blacklist);

  ws.dictionaryMissing = false;
  // The context refers to the alphabet, the blacklist and the path, so these must be filled before
  // the dictionary is loaded.
  DictionaryContext dictionary{ws.store, ws.settings, ws.alphabet, ws.blacklist,
                               *ws.shell, ws.status,   ws.dictionaryPath};
  if (LoadDictionary(dictionary, false) == LoadResult::FileMissing) ws.dictionaryMissing = true;

  ws.grid.GridType = gridtype::kCross;
  ws.grid.SlotRotation.fill(1);
  ws.grid.LetterCellCount = 0;
}

GridContext MakeGridContext(Workspace& ws) {
  return GridContext{ws.grid,         ws.settings,    ws.rng,         *ws.clock,
                     *ws.shell,       *ws.painter,    ws.solveControl, ws.commands,
                     ws.definitions,  ws.definitionsWindow, ws.view,   ws.fill.FillPosition};
}

bool SaveUsedWords(Workspace& ws, std::string* error) {
  // The path is taken from the settings at the moment of saving, so a changed Edit12 decides where
  // the list goes.
  const std::string path = ResolveDataPath(ws.homeDir, ws.settings.text("Edit12"));
  return WriteUsedWords(path, ws.usedWords, ws.usedWords.limit, error);
}

// False means that the list was not written; the user has already been told, so the caller need
// not repeat the message.
bool EndSession(Workspace& ws) {
  std::string error;
  if (!SaveUsedWords(ws, &error)) {
    ws.shell->message(MessageKind::Error, error);
    return false;
  }
  return true;
}

// Unlike EndSession(), this hands the error text to the caller instead of showing it. When only
// the saving fails, added still holds the number of words put into the list in memory.
bool RecordPuzzleWords(Workspace& ws, int& added, std::string& error) {
  const UsedWordsCommandResult r = AddPuzzleWordsToUsedList(
      ws.definitions, ws.usedWords, ws.dictionaryPath, ws.settings, ws.alphabet, *ws.shell);
  added = r.added;
  if (!r.dictionaryOpened) {
    error = "словарь «" + ws.dictionaryPath + "» не прочитан";
    return false;
  }
  return SaveUsedWords(ws, &error);
}

}  // namespace zg
