#pragma once
// The grid file ".cro": the puzzle (type, cells, slots) and its definitions list as JSON in
// UTF-8. Letters and words are converted between the language's code page and UTF-8 here.
#include <string>

#include "base/codepage.h"
#include "base/shell.h"
#include "model/fillword_state.h"
#include "model/grid.h"
#include "words/definition_list.h"

namespace zg {

inline constexpr const char* kGridFileFormat = "zagadnik-grid";
inline constexpr int kGridFileVersion = 1;
// Far above any real grid (a full field with 800 long definitions is under 2 MB).
inline constexpr size_t kMaxGridFileBytes = size_t{16} << 20;

// The JSON text of a grid: every cell of 1..70 whose kind, arrow or letters are set, slots
// 1..slotCount (SlotCount when slotCount is negative; the Estonian fill passes its FillPosition)
// and the definitions list in its shown order. A fillword given for a "filcross" grid adds the
// section "fillword": the chosen words and, once laid, the word list and every word's path.
std::string GridToJson(const Grid& grid, const DefinitionList& definitions, CodePage cp,
                       int slotCount = -1, const FillwordState* fillword = nullptr);

// Parses a grid file's text into grid and definitions. On any fault both stay exactly as they
// were and error says what is wrong, in Russian (UTF-8). The statistics are not part of the file:
// the caller recomputes them for the loaded pattern. A fillword given becomes the file's (empty
// for a file without the section, as files written before it have none).
bool GridFromJson(std::string_view json, Grid& grid, DefinitionList& definitions, CodePage cp,
                  std::string& error, FillwordState* fillword = nullptr);

// Writes the file through a temporary file and a rename; a failure is told to the user.
bool WriteGridFile(const std::string& path, const Grid& grid, const DefinitionList& definitions,
                   CodePage cp, Shell& shell, int slotCount = -1,
                   const FillwordState* fillword = nullptr);
// The bytes of a grid file: false for a missing file, a folder, a pipe or a device, and for a
// file over kMaxGridFileBytes, which is refused before it is read; error says why, in Russian.
bool ReadGridText(const std::string& path, std::string& content, std::string& error);
// Reads a file; a missing, damaged or foreign file is told to the user, naming it, and changes
// nothing.
bool ReadGridFile(const std::string& path, Grid& grid, DefinitionList& definitions, CodePage cp,
                  Shell& shell, FillwordState* fillword = nullptr);

}  // namespace zg
