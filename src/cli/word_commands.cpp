// replace and alternatives: single words of a grid file, as the alternative choice window offers
// them.
#include <cstdio>
#include <string>

#include "base/codepage.h"
#include "cli/commands.h"
#include "cli/grid_io.h"
#include "fill/word_session.h"

namespace zg {

namespace {

// Prints the message and hands back the code it was given, so a caller can report and leave in one
// return statement.
int Fail(int code, const std::string& text) {
  std::fprintf(stderr, "Ошибка: %s\n", text.c_str());
  return code;
}

std::string JsonText(const std::string& utf8) {
  std::string out = "\"";
  // The unsigned type matters: as signed chars the bytes of Cyrillic UTF-8 would be negative, fall
  // under 0x20 and be escaped as control characters.
  for (unsigned char c : utf8) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string Shown(const Workspace& ws, const std::string& eightBit) {
  return ToUtf8(eightBit, CodePageOfLanguage(ws.alphabet.language));
}

// "слово 3 (по горизонтали, клетка 21,26)"; `noun` gives the case ("слово", "слова").
std::string SlotName(const Grid& grid, int slot, const char* noun = "слово") {
  // A ring is named by its centre, the same cell that LoadTarget expects in --at for this grid
  // type, and no direction is printed for it.
  if (grid.GridType == gridtype::kCyclo6)
    return std::string(noun) + " " + std::to_string(slot) + " (кольцо с центром в клетке " +
           std::to_string(grid.WordSlot[slot].x) + "," + std::to_string(grid.WordSlot[slot].y) + ")";
  return std::string(noun) + " " + std::to_string(slot) + (grid.WordSlot[slot].direction == 'G' ? " (по горизонтали" : " (по вертикали") +
         ", клетка " + std::to_string(grid.WordSlot[slot].x) + "," + std::to_string(grid.WordSlot[slot].y) + ")";
}

// Loads --grid and finds the slot of --slot or --at; kExitOk or the exit code after a message.
int LoadTarget(Workspace& ws, const CliOptions& opt, WordTarget& target) {
  if (opt.gridFile.empty()) return Fail(kExitBadInput, "нужен файл сетки: --grid FILE.cro");
  // Equal presence means that neither or both were given, so this one test refuses both cases.
  if (opt.slot.has_value() == opt.at.has_value())
    return Fail(kExitBadInput, "укажите слово сетки: --slot N или --at X,Y (одно из двух)");
  std::string error;
  if (!LoadGrid(ws, opt.gridFile, error)) return Fail(kExitBadInput, error);
  const Grid& g = ws.grid;
  // Reads the loaded grid, so it has to follow LoadGrid; an empty reason lets the command go on.
  if (std::string why = WordChoiceRefusal(g); !why.empty())
    return Fail(kExitBadInput, why + " (сетка «" + opt.gridFile + "»)");
  if (opt.slot) {
    auto t = TargetOfSlot(g, *opt.slot);
    if (!t)
      return Fail(kExitBadInput, "в сетке «" + opt.gridFile + "» нет слова " + std::to_string(*opt.slot) +
                                     " (слов: " + std::to_string(g.SlotCount) + ")");
    target = *t;
    return kExitOk;
  }
  const auto [x, y] = *opt.at;
  const std::string cell = std::to_string(x) + "," + std::to_string(y);
  if (g.GridType == gridtype::kCyclo6) {
    auto ring = TargetOfRing(g, x, y);
    // Slot 0 stands for no word, so a ring without one is refused just like a cell that is no
    // centre.
    if (!ring || ring->slot == 0)
      return Fail(kExitBadInput, "клетка " + cell + " сетки «" + opt.gridFile + "» — не центр заполненного кольца");
    target = *ring;
    return kExitOk;
  }
  bool both = false;
  // The callback notes that an across and a down word compete for the cell. Its answer never
  // decides the target, because `both` ends in an error that names the two slots.
  auto t = TargetAtCell(g, x, y, g.SlotCount, [&] {
    both = true;
    return false;
  });
  if (!t) return Fail(kExitBadInput, "клетка " + cell + " сетки «" + opt.gridFile + "» — не клетка для буквы");
  if (both)
    return Fail(kExitBadInput, "через клетку " + cell + " проходят два слова: " + SlotName(g, t->across) + " и " +
                                   SlotName(g, t->down) + "; укажите --slot");
  // RunAlternatives and RunReplace index WordSlot with target.slot, so a letter cell that belongs
  // to no word must stop here.
  if (t->slot == 0) return Fail(kExitBadInput, "клетка " + cell + " не входит ни в одно слово сетки");
  target = *t;
  return kExitOk;
}

}  // namespace

int RunAlternatives(Workspace& ws, const CliOptions& opt) {
  WordTarget target;
  if (int rc = LoadTarget(ws, opt, target); rc != kExitOk) return rc;
  Alternatives alt;
  std::string error;
  if (!BuildWorkspaceAlternatives(ws, target, alt, error)) return Fail(kExitBadInput, error);
  std::string pattern;
  // A space in target.word is a cell without a letter and becomes a dot: "к т" is shown as "к.т".
  // Letters are single bytes of the code page, so each can be converted alone.
  for (char c : target.word) pattern += c == ' ' ? "." : Shown(ws, std::string(1, c));
  if (opt.json) {
    std::string s = "{\"slot\": " + std::to_string(target.slot) + ", \"direction\": \"" +
                    std::string(1, ws.grid.WordSlot[target.slot].direction) + "\", \"pattern\": " + JsonText(pattern) +
                    ", \"lines\": [";
    for (size_t i = 0; i < alt.lines.size(); ++i) {
      const AlternativeLine& l = alt.lines[i];
      // The std::string is needed here: without it the separator and the literal would be two
      // character pointers, which cannot be added.
      s += (i ? ", " : "") + std::string("{\"word\": ") + JsonText(Shown(ws, l.rawWord)) +
           ", \"definition\": " + JsonText(Shown(ws, l.definition)) + ", \"level\": " + std::to_string(l.level) +
           ", \"line\": " + std::to_string(l.line) + ", \"current\": " + (l.current ? "true" : "false") + "}";
    }
    s += "]}\n";
    // This mode writes nothing else to stdout, so the output can be parsed as one JSON object.
    std::fputs(s.c_str(), stdout);
    return kExitOk;
  }
  std::printf("%s: %s\n", SlotName(ws.grid, target.slot).c_str(), pattern.c_str());
  for (const AlternativeLine& l : alt.lines)
    std::printf("%s%s\t%s\n", l.current ? "* " : "", Shown(ws, l.rawWord).c_str(), Shown(ws, l.definition).c_str());
  // An empty list is no error: the count is 0 and the exit code is still kExitOk.
  std::printf("Подходящих строк: %zu\n", alt.lines.size());
  return kExitOk;
}

// Accepts only a word found in the list that RunAlternatives prints for the same slot. The file is
// written last, so a refusal on the way leaves it as it was.
int RunReplace(Workspace& ws, const CliOptions& opt) {
  if (!opt.word || opt.word->empty()) return Fail(kExitBadInput, "нужно новое слово: --word WORD");
  WordTarget target;
  if (int rc = LoadTarget(ws, opt, target); rc != kExitOk) return rc;
  Alternatives alt;
  std::string error;
  if (!BuildWorkspaceAlternatives(ws, target, alt, error)) return Fail(kExitBadInput, error);
  const CodePage cp = CodePageOfLanguage(ws.alphabet.language);
  std::string wanted;
  // Drops quotes and lowers the first letter, so a word typed with a capital or in quotes still
  // matches the list.
  StoredWord(FromUtf8(*opt.word, cp), ws.alphabet, wanted);
  const AlternativeLine* chosen = nullptr;
  // The first match wins: of several lines with the same word and different definitions the
  // earliest is taken.
  for (const AlternativeLine& l : alt.lines)
    if (l.word == wanted) {
      chosen = &l;
      break;
    }
  if (chosen == nullptr)
    return Fail(kExitBadInput, "слово «" + *opt.word + "» не подходит для " + SlotName(ws.grid, target.slot, "слова") +
                                   ": в словаре нет такой строки нужной длины и уровня, с буквами пересечений, "
                                   "не занятой другим словом (подходящие: zagadnik-cli alternatives)");
  // A remaining space means the slot is not yet full: "к т" gives Add, "кот" gives Change.
  const WordOperation mode =
      target.word.find(' ') == std::string::npos ? WordOperation::Change : WordOperation::Add;
  const AlternativeLine line = *chosen;
  // The mode and the old raw word were taken before this call changes the grid;
  // FinishWordOperation must come before SaveGrid for its result to reach the file.
  ApplyAlternative(ws.grid, ws.definitions, mode, target, alt.oldRawWord, line, ws.alphabet);
  FinishWordOperation(ws, mode, &line);
  // Without an output name the grid file itself is overwritten.
  const std::string out = opt.output.empty() ? opt.gridFile : opt.output;
  if (!SaveGrid(ws, out, error)) return Fail(kExitStopped, error + "\nФайл «" + out + "» не записан.");
  std::fputs(PatternText(ws, true).c_str(), stdout);
  std::printf("\n%s: %s  %s\n", SlotName(ws.grid, target.slot).c_str(), Shown(ws, line.rawWord).c_str(),
              Shown(ws, line.definition).c_str());
  return kExitOk;
}

}  // namespace zg
