#pragma once
// Text files: read line by line (CR LF or LF), written whole with CR LF through a temporary file
// of a unique name in the target's folder that is flushed to disk and renamed over the old one,
// so a crash never leaves half a file and two processes writing one file never mix their texts.
//
// Failures are told in Russian (UTF-8) with the file's name; the system's own reason ("нет прав
// доступа", "нет места на диске") is translated, never passed on in English.
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zg {

// Streams the lines of a file without copying them; the view stays valid until the next call.
class LineReader {
 public:
  // A longer line keeps its first kMaxLineLength bytes; the rest of it is skipped, so a damaged
  // file without line breaks cannot take all memory.
  static constexpr size_t kMaxLineLength = 4 << 20;

  LineReader() = default;
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // False for a missing file and for anything that is not a regular file (a folder, a pipe, a
  // device); error() then says why.
  bool open(const std::string& path);
  bool isOpen() const { return file_ != nullptr; }
  // The next line without its CR LF / LF; false at the end of the file.
  bool next(std::string_view& line);
  void close();
  // Lines returned so far.
  long lineNumber() const { return lineNumber_; }
  // Why the last open() failed, e.g. "файл «a.txt» не найден".
  const std::string& error() const { return error_; }

 private:
  bool refill();
  std::FILE* file_ = nullptr;
  std::unique_ptr<char[]> buffer_;
  size_t capacity_ = 0;
  size_t begin_ = 0;
  size_t end_ = 0;
  bool eof_ = false;
  long lineNumber_ = 0;
  std::string carry_;
  std::string error_;
};

// The system's reason for errno `err`, in Russian: "нет прав доступа", "это папка", ...
std::string SystemErrorText(int err);
// "«path»: <reason>" for errno `err`.
std::string FileErrorText(const std::string& path, int err);

// A regular file (following links); folders, pipes and devices are not files.
bool FileExists(const std::string& path);
// Every line of a file; false when it cannot be opened (error, if given, says why).
bool ReadLines(const std::string& path, std::vector<std::string>& lines, std::string* error = nullptr);
// The whole file as bytes; false when it is not a regular file, cannot be read or is larger than
// maxBytes. The size is checked before anything is read, so a huge file costs no memory.
bool ReadFile(const std::string& path, std::string& content, std::string* error = nullptr,
              size_t maxBytes = static_cast<size_t>(-1));

// Writes content through a temporary file ".<name>.<pid>.XXXXXX~" in the target's folder: the
// text is written, flushed to disk (fsync) and renamed over the target, then the folder is
// flushed. A target that exists keeps its permissions; a write-protected target, a folder or a
// device is refused and stays as it was. When the path is a symbolic link the file it points to
// is replaced and the link stays. Temporary files that a killed writer of the same target left
// behind (their process is gone) are removed before the write. On failure the old file is
// untouched and error (if given) says why, in Russian, UTF-8.
bool WriteFileAtomic(const std::string& path, std::string_view content, std::string* error = nullptr);
// Each line followed by CR LF.
bool WriteLinesAtomic(const std::string& path, const std::vector<std::string>& lines,
                      std::string* error = nullptr);

// "dir" + "/" + "name", unless name is absolute.
std::string JoinPath(const std::string& dir, const std::string& name);

}  // namespace zg
