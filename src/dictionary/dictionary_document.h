#pragma once
// A dictionary file as the dictionary editor holds it: every line as it stands in the file, the
// letter index of its groups, and the edits (add, replace, delete, sort a group). Saving writes
// the lines nobody touched byte for byte, in their order, through a temporary file.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/alphabet.h"

namespace zg {

// The alphabet position of the first letter of a word field (quotes skipped), in the capital or
// the small row; 0 when it is no letter of the alphabet.
int FirstLetterPosition(const Alphabet& alphabet, std::string_view rawWord);

// "Словарь испорчен или не \n\rсоответствует выбранному языку" (UTF-8).
std::string DamagedDictionaryMessage();

// The four fields of one entry as the editor shows them: the word as written (quotes kept).
struct EntryFields {
  std::string level;
  std::string sections;
  std::string word;
  std::string definition;
  bool hasDefinition = false;  // a third TAB stands in the line
  bool operator==(const EntryFields&) const = default;
};

// Splits a line into its fields ("level TAB sections TAB word [TAB definition]").
EntryFields FieldsOfLine(std::string_view line);

// What is wrong with an entry typed into the editor's panel (UTF-8), empty when it can be written.
// The word's first letter must be a letter of the alphabet, the level one digit 1..5, the sections
// digits 1..8; no field holds a TAB or a line break; the definition has at most 300 characters.
std::string CheckEntry(const EntryFields& entry, const Alphabet& alphabet);
// The line of an entry: its first letter written as a capital (the groups are found by it), the
// other fields as typed; no third TAB without a definition.
std::string LineOfEntry(const EntryFields& entry, const Alphabet& alphabet);

class DictionaryDocument {
 public:
  enum class OpenResult { Ok, Missing, Damaged };

  // Reads the file whole and builds the letter index; Damaged (and nothing kept) when a word
  // does not begin with a letter of the alphabet or the groups are not in alphabet order. The
  // lines after an empty line are kept for saving but are not part of any group.
  OpenResult open(const std::string& path, const Alphabet& alphabet, std::string* where = nullptr);
  bool loaded() const { return loaded_; }
  const std::string& path() const { return path_; }
  bool modified() const { return modified_; }

  int letterCount() const { return alphabet_.count; }
  // Lines of the groups (up to the first empty line).
  int lineCount() const { return groupEnd_; }
  // Group k (1..letterCount) is the lines [groupBegin(k), groupBegin(k + 1)).
  int groupBegin(int k) const { return boundaries_[k]; }
  int groupSize(int k) const { return boundaries_[k + 1] - boundaries_[k]; }
  const std::string& line(int index) const { return lines_[index].text; }
  EntryFields fields(int index) const { return FieldsOfLine(lines_[index].text); }

  // The edits. Each checks the entry (false and the reason in `error` otherwise), keeps the
  // groups in alphabet order and rebuilds the letter index. An added entry goes after the last
  // line of the same word (its meanings stay together) or else to the end of its group; it
  // returns the line index where the entry now stands.
  int add(const EntryFields& entry, std::string& error);
  int replace(int index, const EntryFields& entry, std::string& error);
  void remove(int index);
  // Orders group k by word in alphabet order; lines of one word keep their order.
  void sortGroup(int k);

  // Writes the file atomically; false with the reason in `error`.
  bool save(const std::string& path, std::string& error);

 private:
  struct Line {
    std::string text;
    std::string ending;  // "\r\n", "\n" or "" for a last line without one
  };
  void buildIndex();
  int insertAt(int index, std::string text);

  Alphabet alphabet_;
  std::string path_;
  bool loaded_ = false;
  bool modified_ = false;
  std::vector<Line> lines_;
  int groupEnd_ = 0;                                   // lines before the first empty line
  std::vector<int> boundaries_ = std::vector<int>(2);  // 1..count + 1
};

}  // namespace zg
