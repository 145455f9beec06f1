// The language file "language.dat": every section of any file is read without a crash, and a
// section that loads gives an alphabet whose letters and codes stay in their tables.
#include "fuzz_support.h"
#include "model/alphabet.h"

// Writes the input to a scratch file once, then loads that file under a run of language numbers,
// each time into a fresh Alphabet. A refused load must leave the alphabet unchanged; an accepted
// one is checked letter by letter and then passed to the tab layout and the first-letter filter.
// The separate reader of first-section capitals gets the same file at the end.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zg;
  const std::string path =
      fuzz::WriteScratch("language.dat", {reinterpret_cast<const char*>(data), size});

  // Runs one step past both ends of kLanguageSections, so -1 and size() reach the loader too.
  // Without the cast, -1 would be compared as a huge unsigned value and the loop would not run at
  // all.
  for (int language = -1; language <= static_cast<int>(kLanguageSections.size()); ++language) {
    Alphabet alphabet;
    const Alphabet before = alphabet;
    const AlphabetLoad load = LoadAlphabet(path, language, alphabet);
    if (load != AlphabetLoad::Ok) {
      // The language field is not compared here, only the count, the base code and the two letter
      // tables.
      fuzz::Require(alphabet.count == before.count && alphabet.baseCode == before.baseCode &&
                        alphabet.capitals == before.capitals && alphabet.smalls == before.smalls,
                    "a failed load leaves the alphabet as it was");
      continue;
    }
    fuzz::Require(alphabet.count >= 1 && alphabet.count <= kMaxLetters, "letter count in range");
    fuzz::Require(alphabet.language == language, "the language is the one asked for");
    for (int i = 1; i <= alphabet.count; ++i) {
      for (uint8_t c : {alphabet.capitalAt(i), alphabet.smallAt(i)}) {
        fuzz::Require(alphabet.codeIndex(c) >= 1 && alphabet.codeIndex(c) <= 256,
                      "every letter has a slot above the base code");
      }
      // Positions count from 1. Any position is accepted, not just i, so a letter that occurs
      // twice in the section still passes.
      fuzz::Require(alphabet.positionOfCapital(alphabet.capitalAt(i)) >= 1, "capital found");
      fuzz::Require(alphabet.positionOfSmall(alphabet.smallAt(i)) >= 1, "small letter found");
      (void)alphabet.lowerFirst(alphabet.capitalAt(i));
    }
    const LetterTabLayout tabs = LayOutLetterTabs(alphabet.count, 615, 620, 10);
    fuzz::Require(tabs.tabWidth >= 12, "tabs keep a width");
    (void)FilterFirstLetter(
        alphabet, std::string_view(reinterpret_cast<const char*>(data), size < 2 ? size : 1));
  }

  std::string capitals;
  if (ReadFirstSectionCapitals(path, capitals))
    fuzz::Require(!capitals.empty() && capitals.size() <= static_cast<size_t>(kMaxLetters),
                  "first-section capitals within the letter limit");
  return 0;
}
