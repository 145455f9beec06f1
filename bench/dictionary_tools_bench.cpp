// The dictionary tools on files of a real size: the editor opening a 100,000-line dictionary
// (its letter index) and sorting a letter, the mask search and the merge of the shipped
// dictionary, and the converter on a 100,000-line text.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/codepage.h"
#include "base/textfile.h"
#include "dictionary/dictionary_document.h"
#include "dictionary/dictionary_merge.h"
#include "dictionary/dictionary_search.h"
#include "dictionary/text_converter.h"
#include "model/alphabet.h"

namespace zg {
namespace {

constexpr int kLines = 100'000;

// Owns a temporary directory with the two generated inputs, and the benchmarks write their outputs
// there too. The shipped dictionary is only referred to by path.
struct Files {
  Alphabet ru;
  std::string dir, dictionary, text, shipped;
  Files() {
    LoadAlphabet(JoinPath(ZAGADNIK_DATA, "language.dat"), 0, ru);
    dir = (std::filesystem::temp_directory_path() / "zg_dictionary_tools_bench").string();
    std::filesystem::create_directories(dir);
    shipped = JoinPath(ZAGADNIK_DATA, "wordswin.dct");
    // Letter groups in alphabet order, each word a capital and four small letters.
    std::vector<std::string> lines, source;
    // Rounded up so that the groups together reach kLines; the size tests in both loops cut the
    // excess. With 33 letters this is 3031 per letter: 32 full groups hold 96,992 lines and the
    // last gets 3008.
    const int perLetter = kLines / ru.count + 1;
    for (int k = 1; k <= ru.count && static_cast<int>(lines.size()) < kLines; ++k)
      for (int i = 0; i < perLetter && static_cast<int>(lines.size()) < kLines; ++i) {
        std::string word(1, static_cast<char>(ru.capitalAt(k)));
        // Writes i in base ru.count, lowest digit first, and scatters the digits by the factor 7.
        // With 33 letters, i = 34 gives the letters 8, 9, 3, 4. The first small letter jumps from
        // 29 at i = 4 back to 3 at i = 5, so a group is not in sorted order.
        for (int v = i, d = 0; d < 4; ++d, v /= ru.count)
          word += static_cast<char>(ru.smallAt(1 + (v * 7 + d) % ru.count));
        lines.push_back(std::to_string(1 + i % 5) + "\t\t" + word + "\t" + Cp("Толкование слова"));
        // The converter's input holds the same word in UTF-8, with two definitions parted by a
        // semicolon and a space, the form BM_Convert's template describes.
        source.push_back(ToUtf8(word) + "\t" + "первое; второе");
      }
    dictionary = JoinPath(dir, "big.dct");
    text = JoinPath(dir, "big.txt");
    WriteLinesAtomic(dictionary, lines);
    WriteLinesAtomic(text, source);
  }
  // Also removes the merged and converted files, as they are written to the same directory.
  ~Files() { std::filesystem::remove_all(dir); }
};

// Built by whichever benchmark runs first, ahead of its timed loop, and destroyed at normal exit,
// which removes the directory.
Files& Data() {
  static Files files;
  return files;
}

// A new document for each iteration, so each one pays for a complete open.
void BM_EditorOpen(benchmark::State& state) {
  Files& f = Data();
  for (auto _ : state) {
    DictionaryDocument doc;
    if (doc.open(f.dictionary, f.ru) != DictionaryDocument::OpenResult::Ok) {
      state.SkipWithError("not opened");
      return;
    }
    benchmark::DoNotOptimize(doc.groupSize(1));
  }
  state.counters["lines"] = kLines;
}
BENCHMARK(BM_EditorOpen)->Unit(benchmark::kMillisecond);

// The document is opened before the loop, so only the sort is timed.
void BM_EditorSortLetter(benchmark::State& state) {
  Files& f = Data();
  DictionaryDocument doc;
  doc.open(f.dictionary, f.ru);
  for (auto _ : state) doc.sortGroup(1);
  state.counters["rows"] = doc.groupSize(1);
}
BENCHMARK(BM_EditorSortLetter)->Unit(benchmark::kMillisecond);

void BM_SearchMask(benchmark::State& state) {
  Files& f = Data();
  size_t hits = 0;
  // The mask goes through Cp because the dictionary text is in the code page, not in the UTF-8 of
  // this source.
  for (auto _ : state) hits = SearchDictionary(f.shipped, f.ru, Cp("к****")).hits.size();
  state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_SearchMask)->Unit(benchmark::kMillisecond);

// Each iteration writes to the same output path, so the files do not pile up.
void BM_Merge(benchmark::State& state) {
  Files& f = Data();
  const std::string out = JoinPath(f.dir, "merged.dct");
  for (auto _ : state) {
    if (!MergeDictionaries(f.shipped, f.dictionary, out, f.ru).ok) {
      state.SkipWithError("merge failed");
      return;
    }
  }
}
BENCHMARK(BM_Merge)->Unit(benchmark::kMillisecond);

void BM_Convert(benchmark::State& state) {
  Files& f = Data();
  std::string error;
  // Parsed once, outside the timing. The doubled backslash hands the parser a backslash and a t,
  // not a tab character.
  const LineStructure st = StructureFromTemplate("{word}\\t{definitions}...; ", 3, error);
  const std::string out = JoinPath(f.dir, "converted.dct");
  for (auto _ : state) {
    if (!ConvertTextToDictionary(f.text, out, st, f.ru).ok) {
      state.SkipWithError("conversion failed");
      return;
    }
  }
}
BENCHMARK(BM_Convert)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zg

BENCHMARK_MAIN();
