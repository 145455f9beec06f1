// Load(full) of the main dictionary beside a plain line-by-line read of the same file, for the
// shipped dictionary and for one ten times larger made from it (each letter group repeated ten
// times, so the alphabet order holds). Prints the load / read ratio of each file at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/textfile.h"
#include "dictionary/loader.h"

namespace zg {
namespace {

struct Files {
  // The plain file, its tenfold copy and the alphabet that both were prepared with; the benchmarks
  // only read them once they are built.
  std::string normal;
  std::string tenfold;
  Alphabet alphabet;
};

// About 60,000 lines of made-up words when the shipped dictionary has not been generated.
std::vector<std::string> SyntheticLines(const Alphabet& a) {
  std::vector<std::string> lines;
  // The fixed seed makes the same lines on each run, so timings of a made-up dictionary can be
  // compared.
  Rng rng(12345);
  for (int k = 1; k <= a.count; ++k) {
    for (int i = 0; i < 1800; ++i) {
      std::string word(1, static_cast<char>(a.capitals[k]));
      const int length = 2 + static_cast<int>(rng.random(12));
      // The word starts as one capital and grows to the drawn length with bytes from 0xE0 up,
      // where Windows-1251 keeps its small Russian letters.
      while (static_cast<int>(word.size()) < length)
        word += static_cast<char>(0xE0 + rng.random(32));
      // The empty second field matters: GroupKey looks for the word after the second tab.
      lines.push_back(std::to_string(1 + rng.random(5)) + "\t\t" + word + "\tопределение " +
                      std::to_string(i));
    }
  }
  return lines;
}

// The first byte of the word field, which changes exactly where a letter group ends.
char GroupKey(const std::string& line) {
  // In a line such as 3, tab, tab, word, the tabs are at 1 and 2 and the key is the byte at 3. A
  // missing first tab carries npos into t2, so one test covers both cases, and a line with no word
  // field gets key 0. A leading quote is skipped when a byte follows it, so quoted and plain words
  // share a group.
  size_t t1 = line.find('\t');
  size_t t2 = t1 == std::string::npos ? t1 : line.find('\t', t1 + 1);
  if (t2 == std::string::npos || t2 + 1 >= line.size()) return 0;
  char c = line[t2 + 1];
  if (c == '"' && t2 + 2 < line.size()) c = line[t2 + 2];
  return c;
}

// Built on the first call and kept until exit. Both benchmarks call it before their timed loops,
// so making the files is not measured.
const Files& TheFiles() {
  static const Files files = [] {
    Files f;
    const std::string data = ZAGADNIK_DATA;
    // The alphabet comes first because SyntheticLines takes its capitals from it; without one
    // nothing can be measured, so the program stops.
    if (LoadAlphabet(data + "/language.dat", 0, f.alphabet) != AlphabetLoad::Ok) {
      std::fprintf(stderr, "no Russian alphabet in %s/language.dat\n", data.c_str());
      std::exit(1);
    }
    const auto dir = std::filesystem::temp_directory_path() / "zg_dictionary_bench";
    std::filesystem::create_directories(dir);

    std::vector<std::string> lines;
    f.normal = data + "/wordswin.dct";
    if (!ReadLines(f.normal, lines)) {
      lines = SyntheticLines(f.alphabet);
      f.normal = (dir / "synthetic.dct").string();
      WriteLinesAtomic(f.normal, lines);
    }
    std::vector<std::string> tenfold;
    // Each pass takes one run of lines with equal keys and copies the whole run ten times: A1 A2
    // B1 becomes A1 A2 ten times over, then B1 ten times. Since end starts at begin + 1, a pass
    // consumes at least one line and the loop ends.
    for (size_t begin = 0; begin < lines.size();) {
      size_t end = begin + 1;
      while (end < lines.size() && GroupKey(lines[end]) == GroupKey(lines[begin])) ++end;
      for (int copy = 0; copy < 10; ++copy)
        tenfold.insert(tenfold.end(), lines.begin() + begin, lines.begin() + end);
      begin = end;
    }
    f.tenfold = (dir / "tenfold.dct").string();
    WriteLinesAtomic(f.tenfold, tenfold);
    std::printf("dictionary: %s (%zu lines); tenfold: %zu lines\n", f.normal.c_str(), lines.size(),
                tenfold.size());
    return f;
  }();
  return files;
}

// Argument 0 picks the plain file and any other value the tenfold one; main relies on the same
// numbering when it labels the ratios.
const std::string& FileOf(const benchmark::State& state) {
  return state.range(0) == 0 ? TheFiles().normal : TheFiles().tenfold;
}

// The baseline of the ratio. The reader is opened inside the loop, so opening is part of the time,
// and the byte sum gives the compiler a result it cannot drop.
void BM_PlainRead(benchmark::State& state) {
  const std::string& path = FileOf(state);
  for (auto _ : state) {
    LineReader reader;
    reader.open(path);
    std::string_view line;
    size_t bytes = 0;
    while (reader.next(line)) bytes += line.size();
    benchmark::DoNotOptimize(bytes);
  }
}

void BM_LoadFull(benchmark::State& state) {
  const Files& files = TheFiles();
  Settings settings;
  // Wide enough for the levels 1 to 5 that the made-up lines carry.
  settings.setRange("TrackBar1", {1, 5});
  WordStore store;
  Blacklist blacklist;
  ReadBlacklist(std::string(ZAGADNIK_DATA) + "/blacklist.txt", blacklist);
  RecordingShell shell;
  StatusBarState status;
  DictionaryContext context{store, settings, files.alphabet, blacklist,
                            shell, status,   FileOf(state)};
  for (auto _ : state) {
    if (LoadDictionary(context, true) != LoadResult::Ok) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(store.total);
  }
  state.counters["words"] = store.total;
}

// The argument becomes part of the run name, as in BM_PlainRead/0, which is the key main looks up.
// Both benchmarks need the same unit, since main divides their times and prints them as ms.
BENCHMARK(BM_PlainRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFull)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Keeps the real time of every run (the median row when repetitions are asked for).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      // Made from the function name and arguments alone, so the median row lands on the same key
      // as the single runs. A single run is stored only if the key is new, while a median replaces
      // whatever is there.
      const std::string name = run.run_name.function_name + "/" + run.run_name.args;
      if (run.run_type == Run::RT_Aggregate || !median.count(name))
        median[name] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> median;
};

}  // namespace
}  // namespace zg

// Written out in place of BENCHMARK_MAIN because the ratios need the reporter's times after the
// runs have ended.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  zg::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* arg : {"0", "1"}) {
    const auto read = reporter.median.find(std::string("BM_PlainRead/") + arg);
    const auto load = reporter.median.find(std::string("BM_LoadFull/") + arg);
    // A benchmark filter can leave out either half of a pair; no ratio is printed then. With both
    // present, a 30 ms load beside a 10 ms read gives 3.00.
    if (read == reporter.median.end() || load == reporter.median.end()) continue;
    std::printf("%s: Load(full) %.2f ms, plain read %.2f ms, ratio %.2f\n",
                arg[0] == '0' ? "dictionary" : "tenfold", load->second, read->second,
                load->second / read->second);
  }
  benchmark::Shutdown();
  return 0;
}
