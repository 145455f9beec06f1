#pragma once
// The settings file "cross.cfg": 133 lines, one value per line, in the order of the field table
// (Settings::Field::line), CR LF, Windows-1251 texts.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "model/settings.h"

namespace zg {

inline constexpr const char* kSettingsFileName = "cross.cfg";
// Settings that "cross.cfg" has no line for, as "key=value" lines beside it; a missing file or
// line keeps the default, an unknown key or a bad value is ignored.
inline constexpr const char* kExtraSettingsFileName = "cross-extra.cfg";
// The flags the extra file holds.
inline constexpr std::array<const char*, 1> kExtraSettingsFlags = {"CheckBox58"};

// NotCreated: the file was missing and could not be made (a read-only home, a full disk).
enum class SettingsLoadStatus { Ok, Created, Damaged, NotCreated };

struct SettingsLoadResult {
  SettingsLoadStatus status = SettingsLoadStatus::Ok;
  int damagedLine = 0;  // 1-based line where reading stopped (Damaged only)
  std::string message;  // UTF-8, for the shell; empty when Ok
  // Values outside their setting's range, each with the file, the line and the setting's
  // caption and what was taken instead (UTF-8); they do not make the file damaged.
  std::vector<std::string> warnings;
  bool ok() const { return status == SettingsLoadStatus::Ok; }
};

// Reads "cross.cfg" from the home directory into `settings` (which should hold the defaults)
// and fills the start-up copy. Reading stops at the first damaged line and every field not read
// keeps its default. A missing file is created with the defaults. The caller shows the message.
SettingsLoadResult LoadSettingsFile(const std::string& homeDir, Settings& settings,
                                    StartupCopy& startup);

// The same over lines already read; `fileName` names the file in the message.
SettingsLoadResult ReadSettingsLines(const std::vector<std::string>& lines,
                                     const std::string& homeDir, const std::string& fileName,
                                     Settings& settings);

// The caption of a stored numeric setting as the parameters window shows it
// ("Максимальное время генерации, мин"); the key itself for any other.
std::string SettingCaption(std::string_view key);

// The 133 lines of the file, without line ends.
std::vector<std::string> SettingsFileLines(const Settings& settings);
// The lines of the extra file, and reading them back into `settings`.
std::vector<std::string> ExtraSettingsLines(const Settings& settings);
void ReadExtraSettingsLines(const std::vector<std::string>& lines, Settings& settings);

// Rewrites "cross.cfg" (and the extra file) in the home directory atomically; error (UTF-8) says
// why it failed.
bool SaveSettingsFile(const std::string& homeDir, const Settings& settings,
                      std::string* error = nullptr);

// A stored file name as the program opens it. A name read as ".\x" becomes home + "\" + "\x",
// as stored files expect; here backslashes become '/', doubled separators collapse, and a
// relative name is taken relative to the home directory.
std::string ResolveDataPath(const std::string& homeDir, const std::string& name);

}  // namespace zg
