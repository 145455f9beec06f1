#pragma once
// The search of a dictionary file by a letter mask ("*" any letter, every other character the
// letter that must stand there), optionally of one level.
#include <string>
#include <string_view>
#include <vector>

#include "model/alphabet.h"

namespace zg {

inline constexpr int kMaxMaskLength = 15;

// The mask with its capitals turned into small letters; false when it is empty, longer than 15
// characters or holds a character that is no letter of the alphabet (besides "*").
bool ConvertMask(std::string_view mask, const Alphabet& alphabet, std::string& converted);

struct SearchHit {
  std::string level;       // the level field as written
  std::string word;        // quotes removed, first letter lowered
  std::string definition;  // the rest of the line after the third TAB
};

struct SearchResult {
  bool refused = false;  // the mask was refused (ConvertMask false)
  bool missing = false;  // the dictionary file cannot be read
  std::string mask;      // the converted mask
  std::vector<SearchHit> hits;
};

// Reads the dictionary until its end or an empty line. `level` '0' admits every level; another
// digit only lines whose level field is exactly that digit.
SearchResult SearchDictionary(const std::string& path, const Alphabet& alphabet,
                              std::string_view mask, char level = '0');

}  // namespace zg
