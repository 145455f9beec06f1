#pragma once
// Joining a main dictionary and a supplement into a combined dictionary: the letter groups in
// alphabet order, each group's main lines first, the supplement's after them; a supplement line
// of a word the main dictionary already has is added, left out or asked about.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/alphabet.h"

namespace zg {

enum class DuplicatePolicy {
  AddAll,  // "Добавлять все одинаковые"
  Skip,    // "Не добавлять одинаковые"
  Ask,     // "Добавлять одинаковые по запросу"
};

struct MergeOptions {
  DuplicatePolicy duplicates = DuplicatePolicy::AddAll;
  // Asked for each supplement word the main dictionary has (Ask): the word (8-bit, stored form);
  // true adds its lines.
  std::function<bool(const std::string& word)> askAdd;
  // Percent 0..100 as the work goes on.
  std::function<void(int percent)> progress;
};

struct MergeResult {
  bool ok = false;
  std::string error;  // UTF-8, naming the file and the fault
  long mainLines = 0;
  long supplementLines = 0;
  long added = 0;       // supplement lines written
  long duplicates = 0;  // supplement lines whose word the main dictionary has
  long skipped = 0;     // duplicate lines left out
  // Lines that belong to no letter group (their word begins with no letter of the alphabet),
  // left out of the combined file: "file, line N".
  std::vector<std::string> badLines;
  long written = 0;
};

// Reads both files (up to the end; empty lines are dropped) and writes `output` atomically. The
// output may be one of the inputs: it is replaced only once everything has been read.
MergeResult MergeDictionaries(const std::string& mainPath, const std::string& supplementPath,
                              const std::string& outputPath, const Alphabet& alphabet,
                              const MergeOptions& options = {});

}  // namespace zg
