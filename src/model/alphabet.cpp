/*
 * Loads a language's letter rows from a sectioned text file and answers lookups on them. A section
 * is a header line, a count, then one code per line, all capitals before all small letters. The
 * reader only moves forward, so the parts must be read in exactly that order.
 */
#include "model/alphabet.h"

#include <algorithm>
#include <charconv>

#include "base/textfile.h"

namespace zg {

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// A whole line holding one decimal number within lo..hi.
bool ReadNumber(LineReader& reader, int lo, int hi, int& value) {
  std::string_view line;
  if (!reader.next(line)) return false;
  line = Trim(line);
  // The number must fill the whole trimmed line, so "12x" and a blank line fail. An out-of-range
  // number is still stored in value before false is returned, so callers must not use it after a
  // failure.
  auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), value);
  return ec == std::errc() && end == line.data() + line.size() && value >= lo && value <= hi;
}

// Reads the count and the codes of one row into `row` (1-based); false when the section is short
// or holds something other than a letter count or a byte code.
bool ReadRow(LineReader& reader, int count, std::array<uint8_t, kMaxLetters + 1>& row) {
  for (int i = 1; i <= count; ++i) {
    int code = 0;
    if (!ReadNumber(reader, 0, 255, code)) return false;
    row[i] = static_cast<uint8_t>(code);
  }
  return true;
}

}  // namespace

int Alphabet::positionOfCapital(uint8_t c) const {
  for (int i = 1; i <= count; ++i)
    if (capitals[i] == c) return i;
  return 0;
}

int Alphabet::positionOfSmall(uint8_t c) const {
  for (int i = 1; i <= count; ++i)
    if (smalls[i] == c) return i;
  return 0;
}

// Searches from the end, unlike positionOfCapital: with one capital at positions 3 and 7, this
// returns the small letter of 7 while positionOfCapital returns 3.
uint8_t Alphabet::lowerFirst(uint8_t c) const {
  for (int i = count; i >= 1; --i)
    if (capitals[i] == c) return smalls[i];
  return c;
}

AlphabetLoad LoadAlphabet(const std::string& languageFilePath, int languageIndex,
                          Alphabet& alphabet) {
  if (languageIndex < 0 || languageIndex >= static_cast<int>(kLanguageSections.size()))
    return AlphabetLoad::SectionMissing;
  LineReader reader;
  if (!reader.open(languageFilePath)) return AlphabetLoad::FileMissing;
  const std::string_view section = kLanguageSections[languageIndex];
  std::string_view line;
  // Testing found first stops the loop without consuming another line, so the reader is left at
  // the count.
  bool found = false;
  while (!found && reader.next(line)) found = Trim(line) == section;
  if (!found) return AlphabetLoad::SectionMissing;

  // Read into a copy so that a damaged section leaves the current alphabet untouched.
  Alphabet read;
  // The upper bound keeps ReadRow inside its arrays, which have kMaxLetters + 1 places with place
  // 0 unused.
  if (!ReadNumber(reader, 1, kMaxLetters, read.count)) return AlphabetLoad::Damaged;
  if (!ReadRow(reader, read.count, read.capitals) || !ReadRow(reader, read.count, read.smalls))
    return AlphabetLoad::Damaged;
  // Starts above any byte code, so the first letter replaces it.
  int smallest = 300;
  for (int i = 1; i <= read.count; ++i)
    smallest =
        std::min({smallest, static_cast<int>(read.capitals[i]), static_cast<int>(read.smalls[i])});
  // With 65 as the smallest code the base is 64, and codeIndex gives that letter 1.
  read.baseCode = smallest - 1;
  read.language = languageIndex;
  alphabet = read;
  return AlphabetLoad::Ok;
}

bool ReadFirstSectionCapitals(const std::string& languageFilePath, std::string& capitals) {
  LineReader reader;
  std::string_view header;
  if (!reader.open(languageFilePath) || !reader.next(header)) return false;
  Alphabet read;
  if (!ReadNumber(reader, 1, kMaxLetters, read.count) ||
      !ReadRow(reader, read.count, read.capitals))
    return false;
  // Skips the unused place 0; on failure the caller's string is not changed.
  capitals.assign(read.capitals.begin() + 1, read.capitals.begin() + 1 + read.count);
  return true;
}

std::string FilterFirstLetter(const Alphabet& alphabet, std::string_view typed) {
  // The size test guards typed[0] and also refuses a letter encoded in several bytes.
  if (typed.size() == 1 && alphabet.positionOfCapital(static_cast<uint8_t>(typed[0])) > 0)
    return std::string(typed);
  return {};
}

LetterTabLayout LayOutLetterTabs(int letterCount, int total, int span, int spanLeft) {
  if (letterCount <= 0) return {};
  // round(total / count) with halves to the even neighbour, in exact integers.
  int q = total / letterCount;
  // Comparing twice the remainder with the count avoids fractions. 615 over 10 tabs gives 61 with
  // remainder 5, an exact half; 61 is odd, so the tab becomes 62.
  int twiceRest = 2 * (total % letterCount);
  if (twiceRest > letterCount || (twiceRest == letterCount && q % 2 != 0)) ++q;
  LetterTabLayout layout;
  layout.tabWidth = q;
  layout.width = q * letterCount + 5;
  // The row may be wider than the span: 62 × 10 + 5 = 625 in 620 from 10 gives a left edge of 8,
  // as the division truncates toward zero.
  layout.left = spanLeft + (span - layout.width) / 2;
  return layout;
}

}  // namespace zg
