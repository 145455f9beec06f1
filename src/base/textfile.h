#pragma once
// Text files: read line by line (CR LF or LF), written whole with CR LF through a temporary file
// in the same folder that is renamed over the old one, so a crash never leaves half a file.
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

  // False for a missing file and for anything that is not a regular file (a folder, a pipe).
  bool open(const std::string& path);
  bool isOpen() const { return file_ != nullptr; }
  // The next line without its CR LF / LF; false at the end of the file.
  bool next(std::string_view& line);
  void close();
  // Lines returned so far.
  long lineNumber() const { return lineNumber_; }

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
};

bool FileExists(const std::string& path);
// Every line of a file; false when it cannot be opened.
bool ReadLines(const std::string& path, std::vector<std::string>& lines);
// The whole file as bytes; false when it cannot be opened.
bool ReadFile(const std::string& path, std::string& content);

// Writes content through "<path>.tmp~" and a rename. On failure the old file is untouched and
// error (if given) says why, in Russian, UTF-8.
bool WriteFileAtomic(const std::string& path, std::string_view content, std::string* error = nullptr);
// Each line followed by CR LF.
bool WriteLinesAtomic(const std::string& path, const std::vector<std::string>& lines,
                      std::string* error = nullptr);

// "dir" + "/" + "name", unless name is absolute.
std::string JoinPath(const std::string& dir, const std::string& name);

}  // namespace zg
