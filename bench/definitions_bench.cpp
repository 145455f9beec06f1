// A full definitions build (collection, sorts, the pass over the dictionary) for a puzzle of n
// answers spread over the shipped dictionary, with the linear classic type, whose answers are
// just the slot words.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "base/clock.h"
#include "base/rng.h"
#include "base/shell.h"
#include "base/textfile.h"
#include "dictionary/dictionary_line.h"
#include "dictionary/word_store.h"
#include "model/alphabet.h"
#include "model/commands.h"
#include "model/grid.h"
#include "model/settings.h"
#include "words/definitions.h"

namespace zg {
namespace {

const std::string kDictionary = std::string(ZAGADNIK_DATA) + "/wordswin.dct";

// Every k-th accepted word of the file, n of them, placed in the slots back to front so that
// the collection order differs from the file's.
std::vector<std::string> SpreadWords(const Alphabet& alphabet, const Settings& settings, int n) {
  std::vector<std::string> all;
  LineReader reader;
  reader.open(kDictionary);
  std::string_view line;
  DictionaryEntry e;
  EntryFilter filter = EntryFilterFromSettings(settings);
  while (reader.next(line)) {
    if (ParseDictionaryLine(line, reader.lineNumber(), alphabet, e) != LineStatus::Ok) continue;
    if (!PassesEntryTest(e, filter) || e.word.size() < 2 || e.word.size() > 15) continue;
    if (all.empty() || all.back() != e.word) all.push_back(e.word);
  }
  std::vector<std::string> picked;
  const size_t step = all.size() / static_cast<size_t>(n);
  for (size_t i = 0; i < all.size() && static_cast<int>(picked.size()) < n; i += step)
    picked.push_back(all[i]);
  return {picked.rbegin(), picked.rend()};
}

void BM_BuildDefinitions(benchmark::State& state) {
  Alphabet alphabet;
  LoadAlphabet(std::string(ZAGADNIK_DATA) + "/language.dat", 0, alphabet);
  Settings settings;
  Grid grid;
  grid.GridType = gridtype::kLineClass;
  std::vector<std::string> words =
      SpreadWords(alphabet, settings, static_cast<int>(state.range(0)));
  for (size_t i = 0; i < words.size(); ++i) grid.WordSlot[i + 1].word = words[i];
  grid.SlotCount = static_cast<int>(words.size());
  DefinitionList list;
  DefinitionRows window;
  WordStore store;
  Rng rng(1);
  FixedClock clock;
  RecordingShell shell;
  CommandStates commands;
  DefinitionsContext ctx{grid,        list, window, settings, alphabet, store,
                         kDictionary, rng,  clock,  shell,    commands};
  for (auto _ : state) {
    bool shown = ShowDefinitions(ctx, true);
    benchmark::DoNotOptimize(shown);
  }
  int found = 0, defined = 0;
  for (int i = 1; i <= list.EntryCount; ++i) {
    found += list.entries[i].line > 0;
    defined += !list.entries[i].definition.empty();
  }
  state.counters["answers"] = list.EntryCount;
  state.counters["found"] = found;      // answers whose line the pass met
  state.counters["defined"] = defined;  // of them, with a non-empty definition
}
BENCHMARK(BM_BuildDefinitions)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zg

BENCHMARK_MAIN();
