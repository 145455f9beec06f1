// zagadnik-cli: the engines of the program without its windows, for batch users and benchmarks.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/codepage.h"
#include "base/textfile.h"
#include "cli/cli_shell.h"
#include "cli/commands.h"
#include "fill/session.h"

namespace zg {
namespace {

const char* kUsage =
    "Использование:\n"
    "  zagadnik-cli [--home DIR] [--seed N] generate --type cross [--height H] [--width W] [-o FILE.cro]\n"
    "  zagadnik-cli [--home DIR] dictionary [--json]\n"
    "  zagadnik-cli [--home DIR] [--seed N] fill [--grid FILE.cro | --pattern FILE.txt |\n"
    "               --type cross|scancross --height H --width W] [--timeout SEC]\n"
    "               [--answer yes|no] [--attempts N] [--defined-only] [-o FILE.cro] [--json]\n"
    "  zagadnik-cli --help\n"
    "\n"
    "Команды:\n"
    "  generate    построить сетку выбранного типа и напечатать её со статистикой\n"
    "  dictionary  загрузить основной словарь с параметрами домашней папки и напечатать число слов\n"
    "              каждой длины\n"
    "  fill        заполнить сетку словами словаря и напечатать её с определениями\n"
    "              (без аргументов: классический кроссворд 15 × 15)\n"
    "\n"
    "Параметры:\n"
    "  --home DIR     домашняя папка программы (cross.cfg, словарь, алфавиты); по умолчанию текущая\n"
    "  --seed N       воспроизводимый запуск: часы начинают с N миллисекунд\n"
    "  --timeout SEC  предел времени заполнения (по умолчанию 60 с)\n"
    "  --answer yes|no  ответ на вопросы «Повторить?» (по умолчанию yes)\n"
    "  --attempts N   сколько построенных сеток попробовать за отведённое время, если сетка\n"
    "                 не заполняется (по умолчанию 1; для заполнения без аргументов 3)\n"
    "  --defined-only только слова с определениями (как «Только слова с определениями»)\n"
    "  --json         вывод в JSON\n"
    "\n"
    "Коды выхода: 0 — готово, 2 — неверные входные данные, 3 — не заполнено за отведённое время,\n"
    "4 — заполнение остановлено сообщением.\n";

int BadInput(const std::string& text) {
  std::fprintf(stderr, "Ошибка: %s\n", text.c_str());
  return kExitBadInput;
}

std::optional<int> ParseInt(const std::string& s) {
  if (s.empty()) return std::nullopt;
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (*end != '\0' || v < -2147483647L || v > 2147483647L) return std::nullopt;
  return static_cast<int>(v);
}

}  // namespace

int CliMain(int argc, char** argv) {
  CliOptions opt;
  bool definedOnly = false;
  std::vector<std::string> args(argv + 1, argv + argc);
  auto needValue = [&](size_t& i, std::string& out) -> bool {
    if (i + 1 >= args.size()) return false;
    out = args[++i];
    return true;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::string v;
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (a == "--home") {
      if (!needValue(i, v)) return BadInput("после --home нужна папка");
      opt.home = v;
    } else if (a == "--seed") {
      if (!needValue(i, v)) return BadInput("после --seed нужно число");
      auto n = ParseInt(v);
      if (!n || *n < 0) return BadInput("--seed: ожидалось неотрицательное целое число, получено «" + v + "»");
      opt.seed = *n;
    } else if (a == "--type") {
      if (!needValue(i, v)) return BadInput("после --type нужен тип сетки");
      opt.type = v;
    } else if (a == "--height" || a == "--width" || a == "--timeout") {
      if (!needValue(i, v)) return BadInput("после " + a + " нужно число");
      auto n = ParseInt(v);
      if (!n || *n <= 0) return BadInput(a + ": ожидалось положительное целое число, получено «" + v + "»");
      if (a == "--height")
        opt.height = *n;
      else if (a == "--width")
        opt.width = *n;
      else
        opt.timeoutSeconds = *n;
    } else if (a == "--attempts") {
      if (!needValue(i, v)) return BadInput("после --attempts нужно число");
      auto n = ParseInt(v);
      if (!n || *n <= 0 || *n > 100)
        return BadInput("--attempts: ожидалось целое число от 1 до 100, получено «" + v + "»");
      opt.attempts = *n;
      opt.attemptsGiven = true;
    } else if (a == "-o" || a == "--output") {
      if (!needValue(i, v)) return BadInput("после -o нужно имя файла");
      opt.output = v;
    } else if (a == "--grid") {
      if (!needValue(i, v)) return BadInput("после --grid нужно имя файла");
      opt.gridFile = v;
    } else if (a == "--pattern") {
      if (!needValue(i, v)) return BadInput("после --pattern нужно имя файла");
      opt.patternFile = v;
    } else if (a == "--answer") {
      if (!needValue(i, v) || (v != "yes" && v != "no"))
        return BadInput("--answer: ожидалось yes или no");
      opt.answerYes = v == "yes";
    } else if (a == "--json") {
      opt.json = true;
    } else if (a == "--defined-only") {
      definedOnly = true;
    } else if (!a.empty() && a[0] == '-') {
      return BadInput("неизвестный параметр «" + a + "» (список: zagadnik-cli --help)");
    } else if (opt.command.empty()) {
      opt.command = a;
    } else {
      return BadInput("лишний аргумент «" + a + "» (список: zagadnik-cli --help)");
    }
  }
  if (opt.command.empty()) opt.command = "fill";  // the default job
  if (!opt.gridFile.empty() && !opt.patternFile.empty())
    return BadInput("--grid и --pattern нельзя задать вместе");
  if (!FileExists(JoinPath(opt.home, "language.dat")) && !FileExists(JoinPath(opt.home, "cross.cfg")))
    return BadInput("в папке «" + opt.home + "» нет файлов программы (cross.cfg, language.dat); укажите --home");

  CliShell shell(opt.answerYes);
  std::unique_ptr<Clock> clock;
  if (opt.seed) {
    clock = std::make_unique<SimulatedClock>(*opt.seed, kSimulatedClockStepMs);
  } else {
    clock = std::make_unique<SystemClock>();
  }
  GridPainter painter;
  auto ws = std::make_unique<Workspace>(shell, *clock, painter);
  // The desktop measures the machine to size its timer ticks; a --seed run takes a fixed,
  // typical measurement instead, so the same seed gives the same fill on any machine.
  SessionOptions session;
  session.measureSpeed = !opt.seed;
  StartSession(*ws, opt.home, session);
  if (opt.seed) ws->fill.SpeedFactor = kReproducibleSpeedFactor;
  if (definedOnly) ws->settings.setFlag("CheckBox58", true);

  if (opt.command == "generate") return RunGenerate(*ws, opt);
  if (opt.command == "dictionary") return RunDictionary(*ws, opt);
  if (opt.command == "fill") return RunFill(*ws, shell, opt);
  return BadInput("неизвестная команда «" + opt.command + "» (список: zagadnik-cli --help)");
}

}  // namespace zg

int main(int argc, char** argv) { return zg::CliMain(argc, argv); }
