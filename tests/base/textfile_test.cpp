/*
 * Exercises reading and atomic writing against a real file system: line ends, length and size
 * limits, permissions, links, special files and competing processes. Each test works in a
 * temporary folder of its own, which the fixture makes and removes. Several tests count the
 * entries of that folder to prove that a write left no temporary file behind.
 */
#include "base/textfile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace zg {
namespace {

class TextFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name keeps tests apart that run at the same time; the folder must hold nothing
    // else, or the entry counts fail.
    dir = std::filesystem::temp_directory_path() /
          ("zg_textfile_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string path(const char* name) { return (dir / name).string(); }
  std::filesystem::path dir;
};

TEST_F(TextFileTest, ReadsCrLfAndLfAndALastLineWithoutEnd) {
  ASSERT_TRUE(WriteFileAtomic(path("a.txt"), "one\r\ntwo\nthree\r\n\r\nlast"));
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadLines(path("a.txt"), lines));
  // An empty line in the middle is kept, and the last line counts without a line end.
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three", "", "last"}));
}

TEST_F(TextFileTest, LinesLongerThanTheBufferSurvive) {
  // 3 << 20 is 3145728 characters, so the line has to be put together from several reads.
  std::string longLine(3 << 20, 'x');
  ASSERT_TRUE(WriteFileAtomic(path("b.txt"), "a\r\n" + longLine + "\r\nb\r\n"));
  LineReader r;
  ASSERT_TRUE(r.open(path("b.txt")));
  std::string_view l;
  ASSERT_TRUE(r.next(l));
  EXPECT_EQ(l, "a");
  ASSERT_TRUE(r.next(l));
  EXPECT_EQ(l.size(), longLine.size());
  ASSERT_TRUE(r.next(l));
  EXPECT_EQ(l, "b");
  EXPECT_FALSE(r.next(l));
  // The failed read at the end does not raise the count.
  EXPECT_EQ(r.lineNumber(), 3);
}

TEST_F(TextFileTest, AnOverlongLineKeepsItsHeadAndTheNextLineSurvives) {
  // The 12345 characters beyond the limit must be skipped up to the line end, or they would come
  // back as a line of their own.
  std::string huge(LineReader::kMaxLineLength + 12345, 'y');
  ASSERT_TRUE(WriteFileAtomic(path("h.txt"), "a\r\n" + huge + "\r\nnext\r\n"));
  LineReader r;
  ASSERT_TRUE(r.open(path("h.txt")));
  std::string_view l;
  ASSERT_TRUE(r.next(l));
  ASSERT_TRUE(r.next(l));
  EXPECT_EQ(l.size(), LineReader::kMaxLineLength);
  ASSERT_TRUE(r.next(l));
  EXPECT_EQ(l, "next");
  EXPECT_FALSE(r.next(l));
}

TEST_F(TextFileTest, AFolderIsNotAFile) {
  std::filesystem::create_directories(dir / "sub");
  LineReader r;
  EXPECT_FALSE(r.open((dir / "sub").string()));
  std::string content;
  EXPECT_FALSE(ReadFile((dir / "sub").string(), content));
  EXPECT_FALSE(FileExists((dir / "sub").string()));
}

TEST_F(TextFileTest, WritesCrLfAndReplacesAtomically) {
  ASSERT_TRUE(WriteLinesAtomic(path("c.txt"), {"x", "y"}));
  std::string content;
  ASSERT_TRUE(ReadFile(path("c.txt"), content));
  EXPECT_EQ(content, "x\r\ny\r\n");
  // The target is the only entry, so the temporary file was renamed or removed.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1) << "no temporary left";
}

TEST_F(TextFileTest, FailedWriteKeepsTheOldFileAndSaysWhy) {
  std::string error;
  // The parent folder does not exist, so no file can be created there.
  EXPECT_FALSE(WriteFileAtomic((dir / "missing" / "d.txt").string(), "z", &error));
  EXPECT_NE(error.find("Не удалось"), std::string::npos);
  EXPECT_NE(error.find("нет такого файла или папки"), std::string::npos) << error;
  std::vector<std::string> lines;
  EXPECT_FALSE(ReadLines(path("nothing.txt"), lines, &error));
  EXPECT_NE(error.find("nothing.txt"), std::string::npos) << error;
}

// Reads through the standard stream, so that the checks on written files do not depend on the
// ReadFile under test.
std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The mask drops the file type and keeps the permission bits with setuid, setgid and sticky.
mode_t ModeOf(const std::filesystem::path& p) {
  struct stat st {};
  EXPECT_EQ(::stat(p.c_str(), &st), 0);
  return st.st_mode & 07777;
}

TEST_F(TextFileTest, AReplacedFileKeepsItsPermissionsAndANewOneFollowsTheUmask) {
  ASSERT_TRUE(WriteFileAtomic(path("p.txt"), "old"));
  // 0640 differs from what a new file gets under the usual umask, so a replacement that lost the
  // mode would show.
  ASSERT_EQ(::chmod(path("p.txt").c_str(), 0640), 0);
  ASSERT_TRUE(WriteFileAtomic(path("p.txt"), "new"));
  EXPECT_EQ(ModeOf(path("p.txt")), 0640u);
  EXPECT_EQ(Slurp(path("p.txt")), "new");

  // A known umask makes the result predictable: 0666 without 022 is 0644. The old mask is put back
  // before the check, because it applies to the whole process.
  const mode_t mask = ::umask(022);
  ASSERT_TRUE(WriteFileAtomic(path("fresh.txt"), "x"));
  ::umask(mask);
  EXPECT_EQ(ModeOf(path("fresh.txt")), 0644u) << "not the 0600 of a temporary file";
}

TEST_F(TextFileTest, AWriteProtectedTargetIsRefusedAndKept) {
  ASSERT_TRUE(WriteFileAtomic(path("ro.txt"), "keep me"));
  // A rename needs write permission on the folder only, so a read-only target is refused only if
  // the writer checks for it.
  ASSERT_EQ(::chmod(path("ro.txt").c_str(), 0444), 0);
  std::string error;
  EXPECT_FALSE(WriteFileAtomic(path("ro.txt"), "lost", &error));
  EXPECT_NE(error.find("защищён от записи"), std::string::npos) << error;
  EXPECT_NE(error.find("ro.txt"), std::string::npos) << error;
  EXPECT_EQ(Slurp(path("ro.txt")), "keep me");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
}

TEST_F(TextFileTest, ALinkKeepsPointingAtTheFileItNames) {
  std::filesystem::create_directories(dir / "real");
  ASSERT_TRUE(WriteFileAtomic(path("real/data.txt"), "old"));
  // A relative link is resolved from the link's own folder, not from the current one.
  std::filesystem::create_symlink("real/data.txt", dir / "link.txt");  // relative, as users make them
  ASSERT_TRUE(WriteFileAtomic(path("link.txt"), "new"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.txt"));
  EXPECT_EQ(Slurp(dir / "real" / "data.txt"), "new");
  // A link to a file not made yet makes it.
  std::filesystem::create_symlink("real/later.txt", dir / "dangling.txt");
  ASSERT_TRUE(WriteFileAtomic(path("dangling.txt"), "made"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "dangling.txt"));
  EXPECT_EQ(Slurp(dir / "real" / "later.txt"), "made");
}

TEST_F(TextFileTest, FoldersPipesAndDevicesAreNeitherReadNorReplaced) {
  std::filesystem::create_directories(dir / "sub");
  // Opening a pipe for reading normally blocks until a writer appears; none ever does here.
  ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
  struct Case {
    std::string path;
    const char* reason;
  };
  const Case cases[] = {{path("sub"), "это папка"},
                        {path("pipe"), "не обычный файл"},
                        {"/dev/null", "не обычный файл"}};
  for (const Case& c : cases) {
    std::string content, error;
    EXPECT_FALSE(ReadFile(c.path, content, &error)) << c.path;  // and does not block on the pipe
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    LineReader reader;
    EXPECT_FALSE(reader.open(c.path));
    EXPECT_NE(reader.error().find(c.reason), std::string::npos) << reader.error();
    // The device is tested for reading only; a write that went wrong would hit the system's own
    // /dev/null.
    if (c.path == "/dev/null") continue;
    EXPECT_FALSE(WriteFileAtomic(c.path, "x", &error)) << c.path;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  // The refused writes must not have put a regular file in place of either.
  EXPECT_TRUE(std::filesystem::is_directory(dir / "sub"));
  EXPECT_TRUE(std::filesystem::is_fifo(dir / "pipe"));
}

TEST_F(TextFileTest, AFileOverTheLimitIsRefusedBeforeItIsRead) {
  // A sparse 3 GB file: reading it first would take gigabytes of memory.
  {
    const int fd = ::open(path("huge.cro").c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    // off_t is wide enough for the shift; 3 << 30 would overflow an int.
    ASSERT_EQ(::ftruncate(fd, off_t{3} << 30), 0);
    ::close(fd);
  }
  std::string content = "untouched", error;
  // 16 << 20 bytes is the 16 MB that the message names.
  EXPECT_FALSE(ReadFile(path("huge.cro"), content, &error, size_t{16} << 20));
  EXPECT_EQ(content, "untouched");
  EXPECT_NE(error.find("больше 16 МБ"), std::string::npos) << error;
  ASSERT_TRUE(WriteFileAtomic(path("small"), "12345"));
  // The limit is inclusive: five bytes pass with a limit of 5 and fail with 4.
  EXPECT_TRUE(ReadFile(path("small"), content, &error, 5));
  EXPECT_FALSE(ReadFile(path("small"), content, &error, 4));
}

TEST_F(TextFileTest, LeftoversOfAKilledWriterAreRemovedAndThoseOfALiveOneKept) {
  // The process of a leftover is gone: fork a child that exits at once, so its number is free.
  const pid_t child = ::fork();
  // _exit ends the child without running the test framework's exit handlers a second time.
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  ::waitpid(child, nullptr, 0);
  // A leftover is named by a dot, the target's name, the writer's process number, six characters
  // and a tilde. The child has been waited for, so its number belongs to no process.
  const std::string dead = "." + std::string("g.cro.") + std::to_string(child) + ".Ab12Cd~";
  const std::string alive = ".g.cro.1.Xy34Zw~";             // process 1 is always there
  const std::string other = ".other.cro." + std::to_string(child) + ".Ab12Cd~";  // another file's
  for (const std::string& name : {dead, alive, other}) ASSERT_TRUE(WriteFileAtomic(path(name.c_str()), "half"));
  // Writing g.cro is what triggers the cleanup, and only for leftovers of that name.
  ASSERT_TRUE(WriteFileAtomic(path("g.cro"), "whole"));
  EXPECT_FALSE(std::filesystem::exists(dir / dead));
  EXPECT_TRUE(std::filesystem::exists(dir / alive));
  EXPECT_TRUE(std::filesystem::exists(dir / other));
  EXPECT_EQ(Slurp(dir / "g.cro"), "whole");
}

// Two processes write the same file over and over while a third reads it: every reader sees one
// writer's whole text, and no write fails.
TEST_F(TextFileTest, TwoProcessesWritingOneFileNeverMixOrFail) {
  const std::string target = path("shared.cro");
  // The texts differ in letter, length and ending, so a mixed or shortened file equals neither.
  const std::string texts[2] = {std::string(200'000, 'a') + "end-a", std::string(150'000, 'b') + "end-b"};
  // The file exists before the writers start, so the reader's first pass cannot fail.
  ASSERT_TRUE(WriteFileAtomic(target, texts[0]));
  pid_t writers[2];
  for (int w = 0; w < 2; ++w) {
    writers[w] = ::fork();
    ASSERT_GE(writers[w], 0);
    // The child reports through its exit status, because a failed expectation in it would not
    // reach the parent.
    if (writers[w] == 0) {
      for (int i = 0; i < 150; ++i)
        if (!WriteFileAtomic(target, texts[w])) ::_exit(1);
      ::_exit(0);
    }
  }
  int torn = 0;
  for (int i = 0; i < 300; ++i) {
    std::string content;
    ASSERT_TRUE(ReadFile(target, content));
    // Counted rather than asserted, so the loop goes on and the writers are still waited for.
    if (content != texts[0] && content != texts[1]) ++torn;
  }
  for (pid_t w : writers) {
    int status = 0;
    ::waitpid(w, &status, 0);
    // A writer killed by a signal counts as failed too.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write failed";
  }
  EXPECT_EQ(torn, 0);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1) << "no temporary left";
}

}  // namespace
}  // namespace zg
