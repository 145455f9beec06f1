/*
 * Joins two dictionary files by sorting the lines of each into groups by the position of the
 * word's first letter, then going through the alphabet once and collecting the output in memory.
 * ReadGroups fills the groups and the counts; MergeDictionaries matches words within one letter at
 * a time, since equal words fall into the same group. Lines are copied through as written, and
 * only the stored form of the word is used for comparing. A failed read returns early, before
 * anything is written.
 */
#include "dictionary/dictionary_merge.h"

#include <map>
#include <unordered_map>
#include <unordered_set>

#include "base/textfile.h"
#include "dictionary/dictionary_document.h"
#include "dictionary/dictionary_line.h"

namespace zg {

namespace {

struct Entry {
  std::string line;
  std::string word;  // stored form
};

// The lines of a file by letter group, in file order within each group.
bool ReadGroups(const std::string& path, const Alphabet& alphabet,
                std::vector<std::vector<Entry>>& groups, long& lines, std::vector<std::string>& bad,
                std::string& error) {
  LineReader reader;
  if (!reader.open(path)) {
    error = "не удалось открыть файл «" + path + "»";
    return false;
  }
  // Letter positions run from 1, so they index the groups directly and slot 0 stays empty.
  groups.assign(alphabet.count + 1, {});
  std::string_view line;
  while (reader.next(line)) {
    if (line.empty()) continue;
    // Counted before the letter test, so the total includes the lines that end up in bad.
    ++lines;
    const DictionaryFields f = SplitDictionaryLine(line);
    const int k = f.hasWordField ? FirstLetterPosition(alphabet, f.rawWord) : 0;
    if (k == 0) {
      bad.push_back(path + ", строка " + std::to_string(reader.lineNumber()));
      continue;
    }
    Entry e{std::string(line), {}};
    StoredWord(f.rawWord, alphabet, e.word);
    groups[k].push_back(std::move(e));
  }
  return true;
}

}  // namespace

MergeResult MergeDictionaries(const std::string& mainPath, const std::string& supplementPath,
                              const std::string& outputPath, const Alphabet& alphabet,
                              const MergeOptions& options) {
  MergeResult r;
  auto progress = [&](int p) {
    if (options.progress) options.progress(p);
  };
  progress(0);
  std::vector<std::vector<Entry>> main, supplement;
  if (!ReadGroups(mainPath, alphabet, main, r.mainLines, r.badLines, r.error)) return r;
  progress(30);
  if (!ReadGroups(supplementPath, alphabet, supplement, r.supplementLines, r.badLines, r.error))
    return r;
  progress(60);

  std::vector<std::string> out;
  out.reserve(static_cast<size_t>(r.mainLines + r.supplementLines));
  std::map<std::string, bool> answers;  // one question per word
  for (int k = 1; k <= alphabet.count; ++k) {
    // A supplement word the main group has goes right after that word's last main line, so
    // the meanings of one word stay on consecutive lines.
    std::unordered_map<std::string, std::vector<const Entry*>> joined;
    std::vector<const Entry*> fresh;
    std::unordered_set<std::string> inMain;
    for (const Entry& e : main[k]) inMain.insert(e.word);
    for (const Entry& e : supplement[k]) {
      if (!inMain.count(e.word)) {
        // A word repeated only inside the supplement is no duplicate: all its lines go in.
        fresh.push_back(&e);
        continue;
      }
      ++r.duplicates;
      bool add = options.duplicates == DuplicatePolicy::AddAll;
      if (options.duplicates == DuplicatePolicy::Ask) {
        auto it = answers.find(e.word);
        // Without an askAdd callback the answer is no. A word on three supplement lines is asked
        // about once, and the answer holds for all three.
        if (it == answers.end())
          it = answers.emplace(e.word, options.askAdd ? options.askAdd(e.word) : false).first;
        add = it->second;
      }
      if (add)
        joined[e.word].push_back(&e);
      else
        ++r.skipped;
    }
    std::unordered_map<std::string, size_t> lastOfWord;
    // Later lines overwrite earlier ones: words a, b, a give a = 2, so the joined lines of a
    // follow index 2, not index 0.
    for (size_t i = 0; i < main[k].size(); ++i) lastOfWord[main[k][i].word] = i;
    for (size_t i = 0; i < main[k].size(); ++i) {
      out.push_back(main[k][i].line);
      const std::string& w = main[k][i].word;
      if (lastOfWord[w] != i) continue;
      if (auto it = joined.find(w); it != joined.end())
        for (const Entry* e : it->second) {
          out.push_back(e->line);
          ++r.added;
        }
    }
    for (const Entry* e : fresh) {
      out.push_back(e->line);
      ++r.added;
    }
    // The letters take the progress from 60 to 90, for example 75 after letter 16 of 32; 100 waits
    // for the write.
    progress(60 + 30 * k / std::max(1, alphabet.count));
  }
  if (!WriteLinesAtomic(outputPath, out, &r.error)) {
    r.error = "не удалось записать файл «" + outputPath + "»: " + r.error;
    return r;
  }
  r.written = static_cast<long>(out.size());
  r.ok = true;
  progress(100);
  return r;
}

}  // namespace zg
