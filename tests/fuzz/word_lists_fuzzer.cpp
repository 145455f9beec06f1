// The used-words list, the blacklist and "proverbs.voc": any file is read without a crash and
// within the lists' limits, and the used-words list survives being written and read again.
#include "dictionary/word_lists.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zg;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string path = fuzz::WriteScratch("list.txt", text);

  UsedWordsList used;
  ReadUsedWords(path, used);
  fuzz::Require(used.entries.size() <= static_cast<size_t>(kMaxUsedWords), "used words capped");
  // The cap on the count and the cut of an entry are separate limits, so a short list with one
  // very long line is tested as well.
  for (const std::string& e : used.entries)
    fuzz::Require(e.size() <= static_cast<size_t>(kMaxUsedEntryChars), "used entries cut");

  // The copy gets its own name because list.txt must keep the raw input: the blacklist and the
  // proverbs are read from it further down.
  const std::string copy = fuzz::ScratchDir() + "/used.txt";
  std::string error;
  fuzz::Require(WriteUsedWords(copy, used, kMaxUsedWords, &error), "used words written");
  UsedWordsList again;
  ReadUsedWords(copy, again);
  // Equality holds only if the entries were already cut on the first reading; otherwise the second
  // would shorten them again.
  fuzz::Require(again.entries == used.entries, "used words read back equal");

  // The list may already be at its cap here, and adding a word must then not push it over.
  RecordingShell shell;
  (void)AddUsedWord(used, "слово", shell);
  fuzz::Require(used.entries.size() <= static_cast<size_t>(kMaxUsedWords),
                "a full list stays full");

  Blacklist blacklist;
  ReadBlacklist(path, blacklist);

  std::vector<Proverb> proverbs;
  fuzz::Require(ReadProverbs(path, proverbs), "the proverbs file opens");
  for (const Proverb& p : proverbs) {
    fuzz::Require(p.gridText.size() <= static_cast<size_t>(kMaxProverbChars), "grid text cut");
    fuzz::Require(p.shownText.size() <= static_cast<size_t>(kMaxProverbChars), "shown text cut");
  }
  (void)ProverbRows(proverbs);
  return 0;
}
