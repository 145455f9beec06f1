#pragma once
// The current language's two letter rows (capitals as shown on tabs and typed in the letter
// settings; small letters as words are stored) and its base code.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zg {

inline constexpr int kMaxLetters = 50;

inline constexpr std::array<const char*, 6> kLanguageSections = {"[Rus]",  "[Eng]",  "[Lit]",
                                                                 "[Uzb1]", "[Uzb2]", "[Kir]"};

struct Alphabet {
  int count = 0;
  std::array<uint8_t, kMaxLetters + 1> capitals{};  // 1..count
  std::array<uint8_t, kMaxLetters + 1> smalls{};    // 1..count
  int baseCode = 299;  // smallest of the 2N codes minus 1 (300 - 1 before anything is read)
  int language = 0;

  // Position 1..count of a character in the first (capital) row, 0 when absent.
  int positionOfCapital(uint8_t c) const;
  // Position 1..count in the second (small) row, 0 when absent.
  int positionOfSmall(uint8_t c) const;
  uint8_t smallAt(int position) const { return smalls[position]; }
  uint8_t capitalAt(int position) const { return capitals[position]; }
  // A capital of the first row becomes the small letter at the same position (the last matching
  // position when several match); any other character is returned unchanged.
  uint8_t lowerFirst(uint8_t c) const;
  // Index of a stored letter in a table based at baseCode (code - baseCode).
  int codeIndex(uint8_t c) const { return static_cast<int>(c) - baseCode; }
};

enum class AlphabetLoad { Ok, FileMissing, SectionMissing, Damaged };

// Reads the section of the language (0..5) from the language file. A missing file or section,
// or a section cut short or holding a bad count or code, leaves the alphabet as it was.
AlphabetLoad LoadAlphabet(const std::string& languageFilePath, int languageIndex, Alphabet& alphabet);

// The capitals of the first section of the file (its header line is skipped unread), which the
// dictionary viewer uses for its tabs when it is created. False when the file cannot give them.
bool ReadFirstSectionCapitals(const std::string& languageFilePath, std::string& capitals);

// The first-letter setting `Edit1` keeps a typed character only when it is a first-row letter.
std::string FilterFirstLetter(const Alphabet& alphabet, std::string_view typed);

// Geometry of a row of letter tabs: each tab round(total / count) wide (halves to even), the row
// tab width x count + 5 wide, centred in `span` pixels starting at `spanLeft`. The viewer uses
// (615, 620, 10), the editor (635, 640, 0).
struct LetterTabLayout {
  int tabWidth = 0;
  int width = 0;
  int left = 0;
};
LetterTabLayout LayOutLetterTabs(int letterCount, int total, int span, int spanLeft);

}  // namespace zg
