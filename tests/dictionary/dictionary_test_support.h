#pragma once
// Shared pieces of the dictionary tests: the Russian alphabet built in code, a temporary folder
// per test and dictionaries written from UTF-8 lines.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/codepage.h"
#include "base/textfile.h"
#include "model/alphabet.h"

namespace zg::testing {

// А..Я with Ё after Е, as language.dat holds them for Russian (Windows-1251 codes).
inline Alphabet RussianAlphabet() {
  Alphabet a;
  int n = 0;
  for (int c = 0xC0; c <= 0xDF; ++c) {
    ++n;
    a.capitals[n] = static_cast<uint8_t>(c);
    a.smalls[n] = static_cast<uint8_t>(c + 32);
    if (c == 0xC5) {  // Е, then Ё
      ++n;
      a.capitals[n] = 0xA8;
      a.smalls[n] = 0xB8;
    }
  }
  a.count = n;
  a.baseCode = 0xA8 - 1;
  a.language = 0;
  return a;
}

class TempDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps apart the same test run at once from several build folders.
    dir = std::filesystem::temp_directory_path() /
          (std::string("zg_dictionary_") + info->test_suite_name() + "_" + info->name() + "_" +
           std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string path(const std::string& name) const { return (dir / name).string(); }

  // Writes UTF-8 lines as a Windows-1251 file with CR LF.
  std::string writeLines(const std::string& name, const std::vector<std::string>& utf8) const {
    std::vector<std::string> lines;
    for (const auto& l : utf8) lines.push_back(Cp(l));
    const std::string p = path(name);
    EXPECT_TRUE(WriteLinesAtomic(p, lines));
    return p;
  }

  std::filesystem::path dir;
};

// The list of one length converted to UTF-8, for readable expectations.
template <typename List>
std::vector<std::string> Utf8(const List& list) {
  std::vector<std::string> out;
  for (const auto& w : list) out.push_back(ToUtf8(w));
  return out;
}

}  // namespace zg::testing
