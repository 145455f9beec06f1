/*
 * Reads files by line or whole and replaces them in one step, telling failures as Russian text.
 * Both ways of reading open the file through one check that admits only regular files; the line
 * reader then serves views into a reused block and copies just the lines that cross a block
 * border. Writing follows links to the real file, inspects it, clears leftovers, fills a temporary
 * file beside it, flushes and renames. That order matters: the target is replaced only by the
 * rename, after the full text has been flushed.
 */
#include "base/textfile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace zg {

namespace {

constexpr size_t kBufferSize = 64 << 10;
// A temporary file older than this is a leftover even if its process number is in use again.
constexpr time_t kStaleTemporarySeconds = 7 * 24 * 3600;
// Ends the walk when links point at each other in a circle.
constexpr int kMaxLinkHops = 40;

// Opens a regular file for reading without blocking on a pipe or a device; -1 with errno set
// (EISDIR for a folder, ENODEV for anything else that is not a regular file).
int OpenRegular(const std::string& path, struct stat& st) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  // The check is made on the open descriptor, so the kind and size in st belong to the very file
  // that is read afterwards.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int err = S_ISDIR(st.st_mode) ? EISDIR : ENODEV;
    ::close(fd);
    // Set after close(), which may itself change errno; callers build their message from it.
    errno = err;
    return -1;
  }
  return fd;
}

std::string Quoted(const std::string& path) { return "«" + path + "»"; }

// "dir/a.txt" gives "dir", "a.txt" gives "." and "/a.txt" gives "/", so the result can always be
// opened as a folder name.
std::string DirName(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a path names after following symbolic links (the path itself when it is none).
bool ResolveLinks(const std::string& path, std::string& target, int& err) {
  target = path;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    // A name that cannot be examined ends the walk as success: the target may be a new file, and
    // the caller's own stat() sorts out other errors.
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    // Some file systems report size 0 for a link, hence the fallback of 255 bytes.
    std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
    if (n < 0) {
      err = errno;
      return false;
    }
    link.resize(static_cast<size_t>(n));
    // A relative link counts from the folder holding the link: "/a/l" pointing to "../b.txt"
    // becomes "/a/../b.txt".
    target = (!link.empty() && link[0] == '/') ? link : JoinPath(DirName(target), link);
  }
  err = ELOOP;
  return false;
}

// Whether a temporary name ".<base>.<pid>.XXXXXX~" was made for `base`; gives the pid.
bool IsTemporaryOf(const std::string& entry, const std::string& base, long& pid) {
  const std::string head = "." + base + ".";
  // The 9 is the shortest possible tail: one digit, a dot, six characters and the tilde.
  if (entry.size() < head.size() + 9 || entry.compare(0, head.size(), head) != 0 ||
      entry.back() != '~')
    return false;
  const std::string rest = entry.substr(head.size(), entry.size() - head.size() - 1);
  const size_t dot = rest.find('.');
  // With base "a.txt", ".a.txt.4711.Ab3xYz~" leaves "4711.Ab3xYz": the dot is at 4 and 11 - 4 - 1
  // = 6, so pid is 4711. With base "a" the rest starts "txt." and has more than six characters
  // after that dot, so another file's temporary is left alone.
  if (dot == std::string::npos || dot == 0 || rest.size() - dot - 1 != 6) return false;
  if (!std::all_of(rest.begin(), rest.begin() + static_cast<long>(dot),
                   [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  pid = std::strtol(rest.substr(0, dot).c_str(), nullptr, 10);
  return true;
}

// Removes the temporary files of `base` in `dir` whose writer is gone (a kill -9, a power
// loss): its process no longer exists, or the file is a week old.
void RemoveLeftovers(const std::string& dir, const std::string& base) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  const time_t now = std::time(nullptr);
  while (const dirent* e = ::readdir(d)) {
    long pid = 0;
    const std::string name = e->d_name;
    // Files with this process's own number are skipped, as another thread may be writing one.
    if (!IsTemporaryOf(name, base, pid) || pid == ::getpid()) continue;
    const std::string full = JoinPath(dir, name);
    struct stat st {};
    if (::lstat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    // Signal 0 sends nothing and only tests for the process. Just ESRCH means it is gone; EPERM
    // means it lives under another user.
    const bool gone = pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
    if (gone || now - st.st_mtime > kStaleTemporarySeconds) ::unlink(full.c_str());
  }
  ::closedir(d);
}

// The mode for a target that does not exist yet, needed because mkostemps() creates its file as
// 0600. With a umask of 022 this gives 0666 & ~022 = 0644.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// write() may take only part of the text, so the loop goes on from where it stopped. On failure
// errno is left for the caller.
bool WriteAll(int fd, std::string_view content) {
  const char* p = content.data();
  size_t left = content.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::string SystemErrorText(int err) {
  switch (err) {
    case ENOENT: return "нет такого файла или папки";
    case EACCES:
    case EPERM: return "нет прав доступа";
    case EISDIR: return "это папка, а не файл";
    case ENOTDIR: return "часть пути не является папкой";
    // ENODEV is also the code this file sets itself when a path is not a regular file.
    case ENODEV:
    case ENXIO: return "это не обычный файл (канал или устройство)";
    case ENOSPC: return "нет места на диске";
#ifdef EDQUOT
    case EDQUOT: return "превышена дисковая квота";
#endif
    case EROFS: return "диск доступен только для чтения";
    case EEXIST: return "файл уже существует";
    case ENAMETOOLONG: return "слишком длинное имя файла";
    case ELOOP: return "слишком много символических ссылок";
    case EMFILE:
    case ENFILE: return "открыто слишком много файлов";
    case EIO: return "ошибка ввода-вывода";
    case EBUSY:
    case ETXTBSY: return "файл занят";
    case EXDEV: return "файл и его временная копия на разных дисках";
    case EFBIG: return "файл слишком велик";
    case EINVAL: return "недопустимое имя файла";
    case ENOMEM: return "не хватает памяти";
    case EINTR: return "операция прервана";
    default: return "системная ошибка " + std::to_string(err);
  }
}

std::string FileErrorText(const std::string& path, int err) {
  return Quoted(path) + ": " + SystemErrorText(err);
}

LineReader::~LineReader() { close(); }

bool LineReader::open(const std::string& path) {
  close();
  error_.clear();
  struct stat st {};
  const int fd = OpenRegular(path, st);
  if (fd < 0) {
    error_ = errno == ENOENT ? "файл " + Quoted(path) + " не найден" : FileErrorText(path, errno);
    return false;
  }
  // From here the stream owns fd and fclose() closes it; only when fdopen() fails must fd be
  // closed by hand.
  file_ = ::fdopen(fd, "rb");
  if (!file_) {
    error_ = FileErrorText(path, errno);
    ::close(fd);
    return false;
  }
  // The block is allocated at the first open and kept for later files.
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
  // fread() goes on until the block is full, so a short count means nothing more will come and
  // later calls return at once.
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
        // The last line had no line break. A file that ends with one has nothing carried here, so
        // no extra empty line appears.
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
        // The inner min keeps the subtraction from wrapping below zero; once carry_ is full the
        // room is 0 and the rest of the line is dropped.
        carry_.append(start, std::min(len, kMaxLineLength - std::min(kMaxLineLength, carry_.size())));
        // CR and LF may fall into different blocks, so the CR is looked for in the joined text and
        // not before the LF in this block.
        if (!carry_.empty() && carry_.back() == '\r') carry_.pop_back();
        line = carry_;
      } else {
        if (len > 0 && start[len - 1] == '\r') --len;
        line = std::string_view(start, std::min(len, kMaxLineLength));
      }
      ++lineNumber_;
      return true;
    }
    // The next refill overwrites the block, so the start of the unfinished line is copied out
    // first.
    carry_.append(start, std::min(end_ - begin_, kMaxLineLength - std::min(kMaxLineLength, carry_.size())));
    haveCarry = true;
    begin_ = end_;
  }
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Lines are added after whatever the vector already holds, and copied because each view lives only
// until the next call.
bool ReadLines(const std::string& path, std::vector<std::string>& lines, std::string* error) {
  LineReader reader;
  if (!reader.open(path)) {
    if (error) *error = reader.error();
    return false;
  }
  std::string_view line;
  while (reader.next(line)) lines.emplace_back(line);
  return true;
}

bool ReadFile(const std::string& path, std::string& content, std::string* error, size_t maxBytes) {
  struct stat st {};
  const int fd = OpenRegular(path, st);
  if (fd < 0) {
    if (error)
      *error = errno == ENOENT ? "файл " + Quoted(path) + " не найден" : FileErrorText(path, errno);
    return false;
  }
  // Closes the file and returns false, so both size checks can leave through it. Limits below 1
  // MiB are told in bytes: 1000 gives "1000 байт", 16777216 gives "16 МБ".
  auto tooLarge = [&] {
    if (error) {
      const size_t mb = maxBytes >> 20;
      *error = "файл " + Quoted(path) + " больше " +
               (mb > 0 ? std::to_string(mb) + " МБ" : std::to_string(maxBytes) + " байт");
    }
    ::close(fd);
    return false;
  };
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) return tooLarge();
  std::string text;
  text.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (error) *error = FileErrorText(path, errno);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    text.append(buf, static_cast<size_t>(n));
    if (text.size() > maxBytes) return tooLarge();  // it grew while being read
  }
  ::close(fd);
  // The caller's string changes only here, so a failed read leaves it as it was.
  content = std::move(text);
  return true;
}

bool WriteFileAtomic(const std::string& path, std::string_view content, std::string* error) {
  auto fail = [error](std::string text) {
    if (error) *error = std::move(text);
    return false;
  };
  if (path.empty() || path.back() == '/') return fail("Не удалось записать файл: не задано имя файла");
  std::string target;
  int err = 0;
  if (!ResolveLinks(path, target, err)) return fail("Не удалось записать файл " + FileErrorText(path, err));

  mode_t mode = NewFileMode();
  struct stat st {};
  bool exists = false;
  if (::stat(target.c_str(), &st) == 0) {
    exists = true;
    if (S_ISDIR(st.st_mode)) return fail("Не удалось записать файл " + FileErrorText(path, EISDIR));
    if (!S_ISREG(st.st_mode)) return fail("Не удалось записать файл " + FileErrorText(path, ENODEV));
    // The write bits, not access(): the administrator may write anywhere, yet a file the user
    // protected is not to be replaced.
    if ((st.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0)
      return fail("Файл " + Quoted(path) + " защищён от записи и не заменён");
    mode = st.st_mode & 07777;
  } else if (errno != ENOENT) {
    return fail("Не удалось записать файл " + FileErrorText(path, errno));
  }

  // The temporary file must share the target's folder, because rename() cannot cross file systems.
  const std::string dir = DirName(target);
  const std::string base = BaseName(target);
  RemoveLeftovers(dir, base);
  std::string tmp = JoinPath(dir, "." + base + "." + std::to_string(::getpid()) + ".XXXXXX~");
  // The 1 is the length of the suffix "~" after the X's. The call writes the chosen name into tmp,
  // which unlink() and rename() use later.
  const int fd = ::mkostemps(tmp.data(), 1, O_CLOEXEC);
  if (fd < 0) {
    const int e = errno;
    return fail("Не удалось записать файл " + Quoted(path) + ": временный файл в папке " +
                FileErrorText(dir, e));
  }
  bool ok = WriteAll(fd, content);
  int writeErr = ok ? 0 : errno;
  if (ok && ::fchmod(fd, mode) != 0) {
    ok = false;
    writeErr = errno;
  }
  if (exists && ok && (st.st_uid != ::geteuid() || st.st_gid != ::getegid()))
    (void)!::fchown(fd, st.st_uid, st.st_gid);  // kept where the system allows it
  // Without this flush the new name could reach the disk before the text, and a power loss would
  // leave an empty or partial file.
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    writeErr = errno;
  }
  // close() may report a late write error, so it counts too. It stands first in the condition so
  // that fd is closed even after an earlier failure, whose code is kept.
  if (::close(fd) != 0 && ok) {
    ok = false;
    writeErr = errno;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    return fail("Не удалось записать файл " + FileErrorText(path, writeErr));
  }
  if (::rename(tmp.c_str(), target.c_str()) != 0) {
    const int e = errno;
    ::unlink(tmp.c_str());
    return fail("Не удалось заменить файл " + FileErrorText(path, e));
  }
  // The new name reaches the disk with the folder.
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The file is already in place, so a folder that cannot be opened or flushed does not turn the
  // result into a failure.
  if (dirFd >= 0) {
    (void)::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

// Builds the whole text first so that it is written in one go: "ab" and "c" need 4 + 3 = 7 bytes.
// No lines at all give an empty file.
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

// An empty name gives dir and an empty dir gives name, so no stray slash appears; "/" and "a" give
// "/a".
std::string JoinPath(const std::string& dir, const std::string& name) {
  if (name.empty()) return dir;
  if (name[0] == '/' || dir.empty()) return name;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

}  // namespace zg
