/*
 * Turns the words of a command line into CliOptions in one pass from left to right, then makes the
 * checks that need the whole line. A bad value ends the pass at once through BadInput, so only the
 * first mistake is reported. Options may come in any order, before or after the command, so limits
 * that depend on another option are left to the code that runs the command, as ApplySize and
 * ApplyCircularOptions do for grid sizes.
 */
#include "cli/arguments.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "base/textfile.h"

namespace zg {

// The header's extern declaration gives this constant external linkage; a const object without one
// would be local to this file. The ranges and defaults in the text are typed by hand, so a changed
// limit in ParseArguments or a changed default in RunFill has to be repeated here, for example
// 1..16 for --threads or 3 attempts for a fill without arguments.
const char* const kUsage =
    "Использование:\n"
    "  zagadnik-cli [--home DIR] [--seed N] generate --type TYPE [--height H] [--width W] [-o FILE.cro]\n"
    "  zagadnik-cli [--home DIR] [--seed N] layout [--height H] [--width W] [--seconds S] [-o FILE.cro]\n"
    "  zagadnik-cli [--home DIR] dictionary [--json]\n"
    "  zagadnik-cli [--home DIR] dictionary convert --input SRC [--structure TEXT] [--level N]\n"
    "               [--encoding utf8|cp1251] -o OUT.dct\n"
    "  zagadnik-cli [--home DIR] dictionary merge MAIN SUPPLEMENT [--duplicates all|skip] -o OUT.dct\n"
    "  zagadnik-cli [--home DIR] dictionary search MASK [--level N] [--json]\n"
    "  zagadnik-cli [--home DIR] [--seed N] fill [--grid FILE.cro | --pattern FILE.txt |\n"
    "               --type TYPE --height H --width W [--words FILE] |\n"
    "               --type crucross [--rays N --length L --offset T]] [--timeout SEC]\n"
    "               [--max-steps N] [--answer yes|no] [--attempts N] [--record-used]\n"
    "               [--threads N] [--defined-only] [-o FILE.cro] [--json]\n"
    "  zagadnik-cli [--home DIR] export --grid FILE.cro --format svg|pdf|png|bmp|wmf|emf [--answers]\n"
    "               [--dpi N] [--title TEXT] -o OUT\n"
    "  zagadnik-cli [--home DIR] export --grid FILE.cro --format ipuz|html|htm [--title TEXT]\n"
    "               [--author TEXT] -o OUT\n"
    "  zagadnik-cli [--home DIR] replace --grid FILE.cro (--slot N | --at X,Y) --word WORD [-o FILE.cro]\n"
    "  zagadnik-cli [--home DIR] alternatives --grid FILE.cro (--slot N | --at X,Y) [--json]\n"
    "  zagadnik-cli --help\n"
    "\n"
    "Команды:\n"
    "  generate    построить сетку выбранного типа и напечатать её со статистикой\n"
    "  dictionary  загрузить основной словарь с параметрами домашней папки и напечатать число слов\n"
    "              каждой длины\n"
    "  dictionary convert  перевести текст со словами и определениями в словарь; строка\n"
    "              источника по умолчанию: слово, табуляция, определение; --structure задаёт\n"
    "              поля {level}, {sections}, {word}, {definitions} и разделители между ними,\n"
    "              например \"{level}|{word} - {definitions}...; \" (после «...» — разделитель\n"
    "              определений; \\t — табуляция); --level — уровень строк без уровня\n"
    "  dictionary merge    соединить основной словарь и дополнение в один словарь\n"
    "              (--duplicates skip: не добавлять слова, которые уже есть)\n"
    "  dictionary search   слова основного словаря по маске («*» — любая буква),\n"
    "              --level N — только уровня N\n"
    "  fill        заполнить сетку словами словаря и напечатать её с определениями\n"
    "              (без аргументов: классический кроссворд 15 × 15)\n"
    "  layout      построить рамку сканворда и расставить в ней вопросы со стрелками\n"
    "  export      нарисовать заполненную сетку для печати: SVG, PDF (страница A4), PNG или BMP\n"
    "              (--dpi, по умолчанию 300), метафайлы WMF и EMF; --answers добавляет под\n"
    "              сеткой ответы; или записать её с определениями для других программ: ipuz\n"
    "              (открытый формат кроссвордов; только классический и двойной кроссворды)\n"
    "              или html (htm): страница, которую решают в браузере (классический и двойной),\n"
    "              у других типов — рисунок с определениями и ответами под кнопкой;\n"
    "              --title — заголовок (по умолчанию «Заголовок HTM-файла» из параметров),\n"
    "              --author — автор\n"
    "  replace     вписать в слово сетки (номер слова --slot или клетка --at) строку словаря\n"
    "              со словом WORD, обновить определения и записать файл (по умолчанию тот же)\n"
    "  alternatives  строки словаря, подходящие к слову сетки: той же длины, с буквами\n"
    "              пересечений и закреплёнными буквами, не занятые другими словами сетки\n"
    "\n"
    "Типы (TYPE): cross, scancross (сканворд: рамка и расстановка вопросов), crossTwo — двойной, crucross,\n"
    "  cicross4 и cicross6 — циклокроссворды (для cicross6 --width и --height — число колец),\n"
    "  escross — эстонский, crossLine — линейный с двумя пословицами (--height 3..13),\n"
    "  crossLineClass — линейный (--width — длина строки), filcross — филлворд (с --words)\n"
    "\n"
    "Параметры:\n"
    "  --home DIR     домашняя папка программы (cross.cfg, словарь, алфавиты); по умолчанию текущая\n"
    "  --seed N       воспроизводимый запуск: часы начинают с N миллисекунд; без --timeout\n"
    "                 заполнение ограничено шагами (50 000 на секунду предела), а не временем\n"
    "  --rays N --length L --offset T  круговая сетка: число лучей (7..24), их длина (4..13,\n"
    "                 не больше N - 3) и удаление полос от края (2..N - L - 1)\n"
    "  --timeout SEC  предел времени заполнения (по умолчанию 60 с)\n"
    "  --max-steps N  предел шагов перебора: с --seed даёт одно и то же заполнение на любой машине.\n"
    "                 С --max-steps действует только он, если --timeout не задан; заданы оба —\n"
    "                 заполнение кончается по тому пределу, что наступит раньше\n"
    "  --answer yes|no  ответ на вопросы «Повторить?» (по умолчанию yes)\n"
    "  --seconds S    предел времени расстановки вопросов сканворда (по умолчанию SpinEdit23 мин)\n"
    "  --attempts N   сколько построенных сеток попробовать за отведённое время, если сетка\n"
    "                 не заполняется (по умолчанию 1; для заполнения без аргументов 3, для\n"
    "                 построенного сканворда 20)\n"
    "  --threads N    классический кроссворд и сканворд: сколько копий полного перебора ведут\n"
    "                 поиск на своих потоках, 1..16 (по умолчанию 1); при --seed заполнение\n"
    "                 зависит от N, но не от машины\n"
    "  --words FILE   слова филлворда (filcross): по слову в строке или строки словаря\n"
    "  --record-used  внести слова заполненной сетки в список последних использованных\n"
    "                 (limitword.txt), чтобы следующие сетки их не повторяли\n"
    "  --defined-only только слова с определениями (как «Только слова с определениями»)\n"
    "  --json         вывод в JSON\n"
    "\n"
    "Коды выхода: 0 — готово, 2 — неверные входные данные, 3 — не заполнено за отведённое время\n"
    "или число шагов, 4 — заполнение остановлено сообщением или файл не записан.\n";

namespace {

// Prints and hands back the code in one call, so a branch can leave ParseArguments with a single
// return. The message goes to stderr, which keeps stdout for results such as JSON.
int BadInput(const std::string& text) {
  std::fprintf(stderr, "Ошибка: %s\n", text.c_str());
  return kExitBadInput;
}

std::optional<long long> ParseLong(const std::string& s) {
  // For an empty string strtoll would leave end on the closing zero and return 0, which would pass
  // for a number.
  if (s.empty()) return std::nullopt;
  // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would make a
  // good number look too large.
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(s.c_str(), &end, 10);
  // end stops at the first character that is no part of the number: "12x" leaves it on "x" and
  // "abc" on "a", and both are refused.
  if (*end != '\0' || errno == ERANGE) return std::nullopt;
  return v;
}

// Same whole-string rule as ParseLong, for options kept in an int. The sign is accepted, so
// callers that need a positive number test for it themselves.
std::optional<int> ParseInt(const std::string& s) {
  if (s.empty()) return std::nullopt;
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  // The range is tested while the value is still a long, before the cast narrows it. The accepted
  // range is symmetrical, from -2147483647 to 2147483647.
  if (*end != '\0' || v < -2147483647L || v > 2147483647L) return std::nullopt;
  return static_cast<int>(v);
}

}  // namespace

// Fields are written as the options are read: a repeated option keeps its last value, and after an
// error opt still holds whatever came before the mistake.
std::optional<int> ParseArguments(const std::vector<std::string>& args, CliOptions& opt) {
  // Steps i onto the value, so the loop's own increment then passes over it. The next argument is
  // taken whatever it looks like, which lets "--level -1" work but also makes "--home --json" name
  // a folder "--json". False means the option was the last argument.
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
      // Leaves before the home folder is checked, so the help can be printed from any folder.
      // Arguments after --help are not looked at.
      return kExitOk;
    } else if (a == "--home") {
      if (!needValue(i, v)) return BadInput("после --home нужна папка");
      opt.home = v;
    } else if (a == "--seed") {
      if (!needValue(i, v)) return BadInput("после --seed нужно число");
      auto n = ParseInt(v);
      // Zero is a valid seed here, unlike the options below that need a positive number.
      if (!n || *n < 0)
        return BadInput("--seed: ожидалось целое число от 0 до 2147483647, получено «" + v + "»");
      opt.seed = *n;
    } else if (a == "--type") {
      if (!needValue(i, v)) return BadInput("после --type нужен тип сетки");
      // Kept as typed; PrepareGrid refuses a type it does not know.
      opt.type = v;
    } else if (a == "--height" || a == "--width" || a == "--timeout") {
      if (!needValue(i, v)) return BadInput("после " + a + " нужно число");
      auto n = ParseInt(v);
      // Only the sign is tested here. The bounds of height and width belong to the grid type,
      // which may still follow on the line, so ApplySize checks them later.
      if (!n || *n <= 0) return BadInput(a + ": ожидалось положительное целое число, получено «" + v + "»");
      if (a == "--height")
        opt.height = *n;
      else if (a == "--width")
        opt.width = *n;
      else {
        opt.timeoutSeconds = *n;
        // The number alone cannot show whether the user chose it or it is the default. RunFill
        // needs to know: with --max-steps the time limit applies only if --timeout was given as
        // well.
        opt.timeoutGiven = true;
      }
    } else if (a == "--seconds") {
      if (!needValue(i, v)) return BadInput("после --seconds нужно число");
      auto n = ParseInt(v);
      // Zero is accepted here, while --timeout refuses it.
      if (!n || *n < 0) return BadInput("--seconds: ожидалось неотрицательное целое число, получено «" + v + "»");
      opt.layoutSeconds = *n;
    } else if (a == "--rays" || a == "--length" || a == "--offset") {
      if (!needValue(i, v)) return BadInput("после " + a + " нужно число");
      auto n = ParseInt(v);
      // The upper limits depend on one another and on the settings that stand in for omitted
      // options, so ApplyCircularOptions checks them. With 12 rays of length 5, for instance, the
      // offset may be 2 to 12 - 5 - 1 = 6.
      if (!n || *n <= 0) return BadInput(a + ": ожидалось положительное целое число, получено «" + v + "»");
      (a == "--rays" ? opt.rays : a == "--length" ? opt.rayLength : opt.bandOffset) = *n;
    } else if (a == "--max-steps") {
      if (!needValue(i, v)) return BadInput("после --max-steps нужно число");
      // Read as long long, because a step count may be larger than an int holds.
      auto n = ParseLong(v);
      if (!n || *n <= 0 || *n > kMaxFillSteps)
        return BadInput("--max-steps: ожидалось целое число от 1 до " + std::to_string(kMaxFillSteps) +
                        ", получено «" + v + "»");
      opt.maxSteps = *n;
    } else if (a == "--record-used") {
      opt.recordUsed = true;
    } else if (a == "--attempts") {
      if (!needValue(i, v)) return BadInput("после --attempts нужно число");
      auto n = ParseInt(v);
      // RunFill divides its time and step limits by this number: 60 seconds and 3 attempts give
      // deadlines at 20, 40 and 60 seconds from the start.
      if (!n || *n <= 0 || *n > 100)
        return BadInput("--attempts: ожидалось целое число от 1 до 100, получено «" + v + "»");
      opt.attempts = *n;
      // Lets RunFill tell an explicit 1 from the default, which it replaces with 3 for a fill
      // without arguments and with kScanwordAttempts for a generated scanword.
      opt.attemptsGiven = true;
    } else if (a == "--threads") {
      if (!needValue(i, v)) return BadInput("после --threads нужно число");
      auto n = ParseInt(v);
      if (!n || *n <= 0 || *n > 16)
        return BadInput("--threads: ожидалось целое число от 1 до 16, получено «" + v + "»");
      opt.threads = *n;
    } else if (a == "-o" || a == "--output") {
      if (!needValue(i, v)) return BadInput("после -o нужно имя файла");
      opt.output = v;
    } else if (a == "--format") {
      if (!needValue(i, v)) return BadInput("после --format нужен формат");
      opt.format = v;
    } else if (a == "--grid") {
      if (!needValue(i, v)) return BadInput("после --grid нужно имя файла");
      opt.gridFile = v;
    } else if (a == "--pattern") {
      if (!needValue(i, v)) return BadInput("после --pattern нужно имя файла");
      opt.patternFile = v;
    } else if (a == "--words") {
      if (!needValue(i, v)) return BadInput("после --words нужно имя файла");
      opt.wordsFile = v;
    } else if (a == "--answer") {
      // The value is compared only if there is one, and a missing value gets the same message as a
      // wrong word.
      if (!needValue(i, v) || (v != "yes" && v != "no"))
        return BadInput("--answer: ожидалось yes или no");
      opt.answerYes = v == "yes";
    } else if (a == "--input" || a == "--structure" || a == "--encoding" || a == "--duplicates") {
      if (!needValue(i, v)) return BadInput("после " + a + " нужно значение");
      (a == "--input" ? opt.input : a == "--structure" ? opt.structure : a == "--encoding" ? opt.encoding : opt.duplicates) = v;
    } else if (a == "--level") {
      if (!needValue(i, v)) return BadInput("после --level нужно число");
      auto n = ParseInt(v);
      // No range is set for the level, so zero and negative numbers pass.
      if (!n) return BadInput("--level: ожидалось целое число, получено «" + v + "»");
      opt.level = *n;
    } else if (a == "--answers") {
      opt.answers = true;
    } else if (a == "--title" || a == "--author") {
      if (!needValue(i, v)) return BadInput("после " + a + " нужен текст");
      if (a == "--title") opt.title = v;
      else opt.author = v;
    } else if (a == "--dpi") {
      if (!needValue(i, v)) return BadInput("после --dpi нужно число");
      auto n = ParseInt(v);
      if (!n || *n < 72 || *n > 1200)
        return BadInput("--dpi: ожидалось целое число от 72 до 1200, получено «" + v + "»");
      opt.dpi = *n;
    } else if (a == "--slot") {
      if (!needValue(i, v)) return BadInput("после --slot нужен номер слова");
      auto n = ParseInt(v);
      if (!n || *n <= 0) return BadInput("--slot: ожидался номер слова (целое число от 1), получено «" + v + "»");
      opt.slot = *n;
    } else if (a == "--at") {
      if (!needValue(i, v)) return BadInput("после --at нужна клетка X,Y");
      // Splits at the first comma: "3,5" gives column 3 and row 5. In "3,5,7" the second half is
      // "5,7", which ParseInt refuses, as it does an empty half.
      const size_t comma = v.find(',');
      // Without the test for npos, "7" would be read as the cell 7,7: the first substr would
      // return the whole string, and npos + 1 wraps to 0, so the second would too.
      auto x = comma == std::string::npos ? std::nullopt : ParseInt(v.substr(0, comma));
      auto y = comma == std::string::npos ? std::nullopt : ParseInt(v.substr(comma + 1));
      if (!x || !y || *x <= 0 || *y <= 0)
        return BadInput("--at: ожидалась клетка X,Y (столбец и строка от 1), получено «" + v + "»");
      opt.at = std::make_pair(*x, *y);
    } else if (a == "--word") {
      if (!needValue(i, v)) return BadInput("после --word нужно слово");
      opt.word = v;
    } else if (a == "--json") {
      opt.json = true;
    } else if (a == "--defined-only") {
      opt.definedOnly = true;
    } else if (!a.empty() && a[0] == '-') {
      // Comes after the known options, so whatever still starts with a dash is unknown. A value
      // with a dash does not get here, since needValue has already consumed it.
      return BadInput("неизвестный параметр «" + a + "» (список: zagadnik-cli --help)");
    } else if (opt.command.empty()) {
      // The first plain word is the command; its name is not checked here.
      opt.command = a;
    } else if (opt.command == "dictionary") {
      // Only dictionary takes further words: "dictionary merge A B" leaves merge, A and B in args,
      // and RunDictionary passes a non-empty list to RunDictionaryTool.
      opt.args.push_back(a);
    } else {
      return BadInput("лишний аргумент «" + a + "» (список: zagadnik-cli --help)");
    }
  }
  // Options alone also lead here, so a line with just --json fills a grid.
  if (opt.command.empty()) opt.command = "fill";  // the default job
  // PrepareGrid looks at the grid file first and would silently ignore the pattern.
  if (!opt.gridFile.empty() && !opt.patternFile.empty())
    return BadInput("--grid и --pattern нельзя задать вместе");
  // Has to wait for the end of the loop, because --home may be the last option. Either file is
  // enough to accept the folder, and the check applies to every command.
  if (!FileExists(JoinPath(opt.home, "language.dat")) && !FileExists(JoinPath(opt.home, "cross.cfg")))
    return BadInput("в папке «" + opt.home + "» нет файлов программы (cross.cfg, language.dat); укажите --home");
  return std::nullopt;

}

}  // namespace zg
