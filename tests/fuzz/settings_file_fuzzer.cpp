// The settings file "cross.cfg": any bytes are read without a crash, and what was read survives
// being written and read again unchanged.
#include "fuzz_support.h"
#include "model/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zg;
  const std::string home = fuzz::ScratchDir();
  fuzz::WriteScratch(kSettingsFileName, {reinterpret_cast<const char*>(data), size});

  Settings settings;
  StartupCopy startup;
  const SettingsLoadResult result = LoadSettingsFile(home, settings, startup);
  // WriteScratch has just made the file, even for an input of no bytes, so Created could only mean
  // that the loader overlooked it.
  fuzz::Require(result.status != SettingsLoadStatus::Created, "an existing file reads as missing");
  // Comparing the two booleans checks both directions: a good load has no message, and a damaged
  // one has some text.
  fuzz::Require(result.ok() == result.message.empty(), "a message goes with every damaged file");
  if (!result.ok())
    fuzz::Require(result.damagedLine >= 1 && result.damagedLine <= kSettingsFileLineCount,
                  "the damaged line lies in the file");

  // This part also runs after a damaged load, so whatever settings such a file leaves behind must
  // survive the round trip too.
  const std::vector<std::string> lines = SettingsFileLines(settings);
  fuzz::Require(lines.size() == static_cast<size_t>(kSettingsFileLineCount), "133 lines written");
  Settings again;
  const SettingsLoadResult reread = ReadSettingsLines(lines, home, kSettingsFileName, again);
  fuzz::Require(reread.ok(), "written settings read back without damage");
  fuzz::Require(again == settings, "written settings read back equal");

  // These texts may come straight from the input; the resolved paths are dropped because only a
  // crash counts here.
  for (const char* key : {"Edit10", "Edit11", "Edit12"})
    (void)ResolveDataPath(home, settings.text(key));
  return 0;
}
