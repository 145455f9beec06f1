#include "base/textfile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>

namespace zg {

namespace {
constexpr size_t kBufferSize = 1 << 20;
}

LineReader::~LineReader() { close(); }

bool LineReader::open(const std::string& path) {
  close();
  if (!FileExists(path)) return false;
  file_ = std::fopen(path.c_str(), "rb");
  if (!file_) return false;
  if (!buffer_) {
    buffer_ = std::make_unique_for_overwrite<char[]>(kBufferSize);
    capacity_ = kBufferSize;
  }
  begin_ = end_ = 0;
  eof_ = false;
  lineNumber_ = 0;
  return true;
}

void LineReader::close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

bool LineReader::refill() {
  if (eof_ || !file_) return false;
  size_t n = std::fread(buffer_.get(), 1, capacity_, file_);
  begin_ = 0;
  end_ = n;
  if (n < capacity_) eof_ = true;
  return n > 0;
}

bool LineReader::next(std::string_view& line) {
  if (!file_) return false;
  carry_.clear();
  bool haveCarry = false;
  for (;;) {
    if (begin_ >= end_) {
      if (!refill()) {
        if (haveCarry) {
          if (!carry_.empty() && carry_.back() == '\r') carry_.pop_back();
          line = carry_;
          ++lineNumber_;
          return true;
        }
        return false;
      }
    }
    const char* start = buffer_.get() + begin_;
    const void* nl = std::memchr(start, '\n', end_ - begin_);
    if (nl) {
      size_t len = static_cast<size_t>(static_cast<const char*>(nl) - start);
      begin_ += len + 1;
      if (haveCarry) {
        carry_.append(start, std::min(len, kMaxLineLength - std::min(kMaxLineLength, carry_.size())));
        if (!carry_.empty() && carry_.back() == '\r') carry_.pop_back();
        line = carry_;
      } else {
        if (len > 0 && start[len - 1] == '\r') --len;
        line = std::string_view(start, std::min(len, kMaxLineLength));
      }
      ++lineNumber_;
      return true;
    }
    carry_.append(start, std::min(end_ - begin_, kMaxLineLength - std::min(kMaxLineLength, carry_.size())));
    haveCarry = true;
    begin_ = end_;
  }
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool ReadLines(const std::string& path, std::vector<std::string>& lines) {
  LineReader reader;
  if (!reader.open(path)) return false;
  std::string_view line;
  while (reader.next(line)) lines.emplace_back(line);
  return true;
}

bool ReadFile(const std::string& path, std::string& content) {
  if (!FileExists(path)) return false;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  content.clear();
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) content.append(buf, n);
  std::fclose(f);
  return true;
}

bool WriteFileAtomic(const std::string& path, std::string_view content, std::string* error) {
  std::string tmp = path + ".tmp~";
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) {
    if (error) *error = "Не удалось создать файл " + tmp + ": " + std::strerror(errno);
    return false;
  }
  bool ok = std::fwrite(content.data(), 1, content.size(), f) == content.size();
  ok = (std::fflush(f) == 0) && ok;
  ok = (::fsync(::fileno(f)) == 0) && ok;
  ok = (std::fclose(f) == 0) && ok;
  if (!ok) {
    if (error) *error = "Не удалось записать файл " + path + ": " + std::strerror(errno);
    std::remove(tmp.c_str());
    return false;
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    if (error) *error = "Не удалось заменить файл " + path + ": " + std::strerror(errno);
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

bool WriteLinesAtomic(const std::string& path, const std::vector<std::string>& lines, std::string* error) {
  std::string content;
  size_t total = 0;
  for (const auto& l : lines) total += l.size() + 2;
  content.reserve(total);
  for (const auto& l : lines) {
    content += l;
    content += "\r\n";
  }
  return WriteFileAtomic(path, content, error);
}

std::string JoinPath(const std::string& dir, const std::string& name) {
  if (name.empty()) return dir;
  if (name[0] == '/' || dir.empty()) return name;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

}  // namespace zg
