// The converter's source files: any text with any line structure (the input's first line is the
// structure template of the command-line tool) converts without a crash, and a dictionary it
// writes loads in alphabet order, as the converter promises.
#include "dictionary/loader.h"
#include "dictionary/text_converter.h"
#include "fuzz_support.h"

namespace {

const zg::Alphabet& RussianAlphabet() {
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
  const size_t nl = text.find('\n');
  const std::string structureText(text.substr(0, nl == std::string_view::npos ? text.size() : nl));
  const std::string_view source = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
  std::string error;
  const LineStructure structure = StructureFromTemplate(structureText, 1, error);
  if (!error.empty()) return 0;

  const std::string sourcePath = fuzz::WriteScratch("source.txt", source);
  const std::string targetPath = fuzz::ScratchDir() + "/converted.dct";
  std::remove(targetPath.c_str());
  const Alphabet& alphabet = RussianAlphabet();
  const ConvertResult r = ConvertTextToDictionary(sourcePath, targetPath, structure, alphabet);
  if (!r.ok) {
    fuzz::Require(!r.error.empty(), "a failed conversion says why");
    return 0;
  }
  fuzz::Require(r.entriesWritten >= 0 && r.linesProcessed >= 0, "counts not negative");
  if (r.entriesWritten == 0) return 0;

  WordStore store;
  Settings settings;
  Blacklist blacklist;
  RecordingShell shell;
  StatusBarState status;
  DictionaryContext context{store, settings, alphabet, blacklist, shell, status, targetPath};
  fuzz::Require(LoadDictionary(context, true) != LoadResult::OutOfOrder,
                "a converted dictionary is in alphabet order");
  return 0;
}
