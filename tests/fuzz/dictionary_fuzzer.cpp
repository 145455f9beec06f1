// Dictionary files ".dct": every line of any file parses without a crash into an entry that keeps
// the line's own limits, and a whole file loads into the word store without a crash.
#include "dictionary/dictionary_line.h"
#include "dictionary/loader.h"
#include "fuzz_support.h"

namespace {

const zg::Alphabet& RussianAlphabet() {
  // The alphabet is loaded once, for the first input, and shared by the later ones, which keeps a
  // run fast. A failed load aborts, since no check on a line would mean anything without letters.
  static const zg::Alphabet alphabet = [] {
    zg::Alphabet a;
    if (zg::LoadAlphabet(ZAGADNIK_DATA "/language.dat", 0, a) != zg::AlphabetLoad::Ok) std::abort();
    return a;
  }();
  return alphabet;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zg;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const Alphabet& alphabet = RussianAlphabet();

  Settings settings;
  const EntryFilter filter = EntryFilterFromSettings(settings);
  // One entry serves all the lines, so a value left from the line before would show: the
  // lineNumber check runs before the status is looked at and so also covers lines the parser turns
  // down.
  DictionaryEntry entry;
  long number = 0;
  for (const std::string& line : fuzz::SplitLines(text)) {
    const LineStatus status = ParseDictionaryLine(line, ++number, alphabet, entry);
    fuzz::Require(entry.lineNumber == number, "the entry knows its line");
    if (line.empty()) fuzz::Require(status == LineStatus::Empty, "an empty line is Empty");
    if (status != LineStatus::Ok) continue;
    fuzz::Require(!entry.word.empty(), "an entry has a word");
    fuzz::Require(entry.word.size() <= line.size(), "the word comes from the line");
    fuzz::Require(entry.definition.size() <= static_cast<size_t>(kMaxDefinitionChars),
                  "definitions are cut to their limit");
    (void)PassesEntryTest(entry, filter);
  }

  const std::string path = fuzz::WriteScratch("words.dct", text);
  WordStore store;
  Blacklist blacklist;
  RecordingShell shell;
  StatusBarState status;
  DictionaryContext context{store, settings, alphabet, blacklist, shell, status, path};
  // Both loads go into the same store, so the second meets the words of the first and must still
  // leave the two tables matched.
  for (bool full : {false, true}) {
    if (LoadDictionary(context, full) == LoadResult::FileMissing)
      fuzz::Require(false, "file found");
    // A word and its level share an index within their length, so unequal sizes would pair words
    // with wrong levels or read past an end.
    for (int length = kMinListedLength; length <= kMaxListedLength; ++length)
      fuzz::Require(store.words[length].size() == store.levels[length].size(),
                    "words and levels stay parallel");
  }
  BuildCandidateTable(store, shell);
  return 0;
}
