// The circular grid on the command line: its three settings as options, and its words as text
// (the matrix the words are kept in is no picture of the disc).
#include <cstdio>

#include "base/codepage.h"
#include "cli/commands.h"
#include "generators/circular_layout.h"

namespace zg {

bool ApplyCircularOptions(Workspace& ws, const std::string& type, const CliOptions& opt) {
  const bool given = opt.rays || opt.rayLength || opt.bandOffset;
  if (type != gridtype::kCircular) {
    if (given)
      std::fprintf(stderr, "Ошибка: --rays, --length и --offset задают только сетку crucross\n");
    return !given;
  }
  Settings& s = ws.settings;
  const int n = opt.rays.value_or(s.number("SpinEdit13"));
  const int L = opt.rayLength.value_or(std::min(s.number("SpinEdit14"), n - 3));
  if (n < kMinRays || n > kMaxRays) {
    std::fprintf(stderr, "Ошибка: --rays %d вне допустимого диапазона %d..%d\n", n, kMinRays,
                 kMaxRays);
    return false;
  }
  if (L < kMinRayLength || L > std::min(kMaxRayLength, n - 3)) {
    std::fprintf(stderr, "Ошибка: --length %d вне допустимого диапазона %d..%d для %d лучей\n", L,
                 kMinRayLength, std::min(kMaxRayLength, n - 3), n);
    return false;
  }
  if (opt.bandOffset && (*opt.bandOffset < 2 || *opt.bandOffset > n - L - 1)) {
    std::fprintf(stderr,
                 "Ошибка: --offset %d вне допустимого диапазона 2..%d для %d лучей длины %d\n",
                 *opt.bandOffset, n - L - 1, n, L);
    return false;
  }
  if (opt.rays || opt.rayLength) {
    // The two spin edits keep n >= L + 3: lower the length first so any pair can be set.
    s.setNumber("SpinEdit14", kMinRayLength);
    s.setNumber("SpinEdit13", n);
    s.setNumber("SpinEdit14", L);  // the slider goes to its middle, as the window does
  }
  if (opt.bandOffset) s.setNumber("TrackBar6", *opt.bandOffset);
  return true;
}

std::string CircularText(const Workspace& ws, bool letters) {
  const Grid& g = ws.grid;
  const int n = g.RayCount, L = g.RayLength;
  const CodePage cp = CodePageOfLanguage(ws.alphabet.language);
  std::string out = "Круговой: лучей " + std::to_string(n) + ", колец " + std::to_string(n) +
                    ", длина слов " + std::to_string(L) + ", смещение " +
                    std::to_string(g.BandOffset) + "\n";
  // The words in the disc's number order, each read from its cells.
  for (int c = 1; c <= 2 * n; ++c) {
    int row = 0;
    for (int i = 1; i <= 2 * n; ++i)
      if (g.CircularNumber[i] == c) row = i;
    if (row == 0) continue;
    const int s = (row + 1) / 2;
    const auto cells = row % 2 == 1 ? RayCells(n, L, s) : RingCells(n, L, s);
    std::string word;
    for (CellPos p : cells) {
      const char ch = g.CellLetter(p.x, p.y);
      word += letters && ch != ' ' && ch != '\0' ? ToUtf8(std::string(1, ch), cp) : ".";
    }
    char line[96];
    // Padded by hand: printf pads bytes, not letters.
    std::snprintf(line, sizeof line, "%3d %s %s\n", c, row % 2 == 1 ? "луч   " : "кольцо",
                  word.c_str());
    out += line;
  }
  return out;
}

}  // namespace zg
