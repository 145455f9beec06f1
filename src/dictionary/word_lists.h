#pragma once
// The used-words list (recent puzzles' words), the blacklist and their files.
#include <array>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "base/shell.h"
#include "model/alphabet.h"

namespace zg {

inline constexpr int kMaxUsedWords = 2000;
inline constexpr int kMaxUsedEntryChars = 17;
inline constexpr int kMaxProverbChars = 70;

struct UsedWordsList {
  // Each entry is the line as in the file: a TAB followed by the word (at most 17 characters).
  std::vector<std::string> entries;
  int limit = 1000;  // ComboBox1: how many of the last entries count
  bool overflowReported = false;
};

struct Blacklist {
  std::vector<std::string> words;  // file order
};

// Finds blacklisted words inside a text (a definition): the text is cut into runs of the
// alphabet's letters, each run lowered and compared whole with the list. For Russian, ё and е
// count as one letter on both sides, as the shipped files write е.
class BlacklistMatcher {
 public:
  BlacklistMatcher(const Blacklist& list, const Alphabet& alphabet);
  bool empty() const { return words_.empty(); }
  // Whether some word of the text is on the list.
  bool holdsListedWord(std::string_view text) const;

 private:
  // 0 for a byte that is not a letter, else its folded small form.
  std::array<uint8_t, 256> fold_{};
  std::unordered_set<std::string> words_;
};

// A missing used-words or blacklist file reads as an empty list. Lines beyond the 2000th
// used-words entry are not kept, nor more than 17 characters of a line.
void ReadUsedWords(const std::string& path, UsedWordsList& list);
void ReadBlacklist(const std::string& path, Blacklist& list);
// Writes the last `limit` entries (ComboBox1), CR LF, through a temporary file; creates the file
// when it did not exist. error (UTF-8) says why on failure.
bool WriteUsedWords(const std::string& path, const UsedWordsList& list, int limit,
                    std::string* error = nullptr);

enum class AddUsedResult { Added, AlreadyListed, Full };
// Appends "TAB word" unless an equal entry exists. The 2001st entry is refused with the overflow
// message, shown once; no later entry is stored.
AddUsedResult AddUsedWord(UsedWordsList& list, std::string_view word, Shell& shell);

// One line of "proverbs.voc": letter count TAB grid text TAB shown text.
struct Proverb {
  int letterCount = 0;
  std::string gridText;   // at most 70 characters
  std::string shownText;  // at most 70 characters
};
// False when the file cannot be opened. Empty lines and lines whose letter count is not a
// number are left out.
bool ReadProverbs(const std::string& path, std::vector<Proverb>& proverbs);
// The rows of the proverbs window: the letter count (decimal) whenever it changes, then each
// proverb's shown text.
std::vector<std::string> ProverbRows(const std::vector<Proverb>& proverbs);

}  // namespace zg
