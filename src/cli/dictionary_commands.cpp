// zagadnik-cli dictionary convert | merge | search: the dictionary windows' tools for batch users,
// with the same rules.
#include <cstdio>
#include <nlohmann/json.hpp>

#include "base/codepage.h"
#include "base/textfile.h"
#include "cli/commands.h"
#include "dictionary/dictionary_merge.h"
#include "dictionary/dictionary_search.h"
#include "dictionary/text_converter.h"

namespace zg {

namespace {

// Prints the message to stderr and returns kExitBadInput, so a check can refuse and leave in one
// `return Fail(...)`.
int Fail(const std::string& text) {
  std::fprintf(stderr, "Ошибка: %s\n", text.c_str());
  return kExitBadInput;
}

// Options are checked before ConvertTextToDictionary is called, so a bad option ends the run with
// no output file begun. Rejected lines are listed on stderr but leave the exit code at kExitOk.
int Convert(Workspace& ws, const CliOptions& opt) {
  if (opt.input.empty()) return Fail("dictionary convert: нужен исходный файл (--input SRC)");
  if (opt.output.empty()) return Fail("dictionary convert: нужен файл словаря (-o OUT.dct)");
  if (opt.level && (*opt.level < 1 || *opt.level > 5))
    return Fail("--level: уровень словаря — число от 1 до 5");
  std::string error;
  // The doubled backslash hands the template a backslash and a letter t, two characters rather
  // than a real tab, just as a user would type them in --structure.
  const std::string structure = opt.structure.empty() ? "{word}\\t{definitions}" : opt.structure;
  // A missing --level goes in as 0, which the range check above keeps a user from giving, so 0 can
  // only mean "not set".
  const LineStructure st = StructureFromTemplate(structure, opt.level.value_or(0), error);
  if (!error.empty()) {
    // This text is matched exactly to swap in advice that names --level; if StructureFromTemplate
    // words it differently, the user sees its own message instead.
    if (error == "Установите уровень")
      error = "в строках нет уровня: задайте уровень словаря (--level 1..5)";
    return Fail("--structure: " + error);
  }
  // With no --encoding the default of ConvertOptions stays in force, and the summary below reports
  // the encoding from r.utf8.
  ConvertOptions options;
  if (opt.encoding == "utf8" || opt.encoding == "utf-8")
    options.encoding = SourceEncoding::Utf8;
  else if (opt.encoding == "cp1251")
    options.encoding = SourceEncoding::Cp1251;
  else if (!opt.encoding.empty())
    return Fail("--encoding: ожидалось utf8 или cp1251");
  const ConvertResult r = ConvertTextToDictionary(opt.input, opt.output, st, ws.alphabet, options);
  if (!r.ok) {
    std::fprintf(stderr, "Ошибка: %s\n", r.error.c_str());
    // A failed conversion gives kExitBadInput (2) when the source file does not exist and
    // kExitStopped (4) when it does, so scripts can tell a wrong path from another failure.
    return FileExists(opt.input) ? kExitStopped : kExitBadInput;
  }
  if (!r.rejected.empty()) {
    std::fprintf(stderr, "Слова с ошибками (%zu):\n", r.rejected.size());
    for (const std::string& line : r.rejected) std::fprintf(stderr, "  %s\n", line.c_str());
  }
  std::printf("Кодировка источника: %s\nОбработано строк: %ld\nЗаписано строк словаря: %ld\n",
              r.utf8 ? "UTF-8" : "Windows-1251", r.linesProcessed, r.entriesWritten);
  return kExitOk;
}

int Merge(Workspace& ws, const CliOptions& opt) {
  // The tool's own name is args[0], so two dictionaries make three arguments: "merge", MAIN,
  // SUPPLEMENT.
  if (opt.args.size() != 3)
    return Fail("dictionary merge: нужны два словаря: dictionary merge MAIN SUPPLEMENT -o OUT.dct");
  if (opt.output.empty()) return Fail("dictionary merge: нужен объединённый словарь (-o OUT.dct)");
  // "all" and a missing --duplicates both leave the default policy of MergeOptions; only "skip"
  // changes it.
  MergeOptions options;
  if (opt.duplicates == "skip")
    options.duplicates = DuplicatePolicy::Skip;
  else if (!opt.duplicates.empty() && opt.duplicates != "all")
    return Fail("--duplicates: ожидалось all или skip");
  const MergeResult r =
      MergeDictionaries(opt.args[1], opt.args[2], opt.output, ws.alphabet, options);
  if (!r.ok) {
    std::fprintf(stderr, "Ошибка: %s\n", r.error.c_str());
    return kExitBadInput;
  }
  // Skipped lines are warnings: the merge has succeeded by now and still returns kExitOk.
  for (const std::string& where : r.badLines)
    std::fprintf(stderr, "Пропущена строка без слова на букву алфавита: %s\n", where.c_str());
  std::printf(
      "Строк основного словаря: %ld\nСтрок дополнения: %ld, из них со словами основного "
      "словаря: %ld (не добавлено: %ld)\nЗаписано строк: %ld\n",
      r.mainLines, r.supplementLines, r.duplicates, r.skipped, r.written);
  return kExitOk;
}

// The mask is converted from UTF-8 to the code page of the alphabet's language for the search, and
// each hit is converted back for printing. Finding nothing is a success with a count of 0.
int Search(Workspace& ws, const CliOptions& opt) {
  if (opt.args.size() != 2) return Fail("dictionary search: нужна маска, например «к*т»");
  if (opt.level && (*opt.level < 0 || *opt.level > 5))
    return Fail("--level: уровень — число от 0 (любой) до 5");
  const CodePage cp = CodePageOfLanguage(ws.alphabet.language);
  // The level travels as a digit character: --level 3 gives '3', no --level gives '0', any level.
  // The check for 0 to 5 above keeps it a single digit.
  const char level = static_cast<char>('0' + opt.level.value_or(0));
  const SearchResult r =
      SearchDictionary(ws.dictionaryPath, ws.alphabet, FromUtf8(opt.args[1], cp), level);
  if (r.missing) return Fail("Основной словарь не найден (" + ws.dictionaryPath + ")");
  if (r.refused)
    return Fail("маска «" + opt.args[1] + "»: не больше 15 знаков, только буквы алфавита и «*»");
  if (opt.json) {
    // Starting from array() makes a search without hits print "words" as [] rather than null. The
    // strings must be UTF-8, since dump() throws on invalid bytes.
    nlohmann::json words = nlohmann::json::array();
    for (const SearchHit& h : r.hits)
      words.push_back({{"level", ToUtf8(h.level, cp)},
                       {"word", ToUtf8(h.word, cp)},
                       {"definition", ToUtf8(h.definition, cp)}});
    nlohmann::json out = {{"mask", ToUtf8(r.mask, cp)}, {"count", r.hits.size()}, {"words", words}};
    std::printf("%s\n", out.dump().c_str());
    return kExitOk;
  }
  for (const SearchHit& h : r.hits)
    std::printf("%s\t%s\t%s\n", ToUtf8(h.level, cp).c_str(), ToUtf8(h.word, cp).c_str(),
                ToUtf8(h.definition, cp).c_str());
  std::printf("Количество найденных слов    %zu\n", r.hits.size());
  return kExitOk;
}

}  // namespace

// opt.args must hold at least the tool's name, as front() on an empty vector is undefined; each
// tool checks the number of its other arguments itself.
int RunDictionaryTool(Workspace& ws, const CliOptions& opt) {
  const std::string& tool = opt.args.front();
  if (tool == "convert") return Convert(ws, opt);
  if (tool == "merge") return Merge(ws, opt);
  if (tool == "search") return Search(ws, opt);
  return Fail("неизвестная команда «dictionary " + tool + "» (convert, merge, search)");
}

}  // namespace zg
