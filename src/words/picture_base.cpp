/*
 * Reads, checks and extends a base of pictures kept as an index file and a store file, and tells
 * the kind of a picture from its bytes. Opening a base turns the index into names and running
 * offsets, then compares the last offset with the size of the store; reading a picture seeks in
 * the store by those offsets. Adding a picture loads the old base, encodes the new index in memory
 * and then writes the store before the index. Parsing and opening build a local object and move it
 * out at the end, so a failure leaves an empty result and a reason in error. The metafile check is
 * separate and walks record lengths in memory.
 */
#include "words/picture_base.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "base/codepage.h"
#include "base/textfile.h"

namespace zg {

namespace {

std::string Quoted(const std::string& path) { return "«" + path + "»"; }

// Little-endian, whatever the byte order of the machine: the loop starts at the highest byte, so
// 10 02 00 00 gives 0x210 = 528. The caller must make sure that at + 4 bytes exist, since
// string_view indexing does not check.
int32_t ReadInt32(std::string_view b, size_t at) {
  uint32_t v = 0;
  for (int k = 3; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(k)]);
  return static_cast<int32_t>(v);
}

// The inverse of ReadInt32, lowest byte first. The shifts are done on an unsigned copy, so a
// negative value keeps its bit pattern.
void AppendInt32(std::string& out, int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  for (int k = 0; k < 4; ++k) out += static_cast<char>((v >> (8 * k)) & 0xff);
}

// substr cuts the length to what is there, so a text shorter than the prefix simply compares
// unequal. A prefix with zero bytes must come as a string_view with its length, because a plain
// literal would end at the first zero.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// The first tag of an XML text, after a BOM, white space, the declaration, comments and DOCTYPE.
bool LooksLikeSvg(std::string_view b) {
  if (StartsWith(b, "\xEF\xBB\xBF")) b.remove_prefix(3);
  // Each pass drops white space and one declaration, comment or DOCTYPE. The bound of 64 passes
  // ends the search on a text with a long run of them, which then does not count as SVG.
  for (int guard = 0; guard < 64; ++guard) {
    size_t k = 0;
    while (k < b.size() && (b[k] == ' ' || b[k] == '\t' || b[k] == '\r' || b[k] == '\n')) ++k;
    b.remove_prefix(k);
    // The character after the four letters must end the tag name, so a longer name such as
    // "<svgfont" is refused.
    if (StartsWith(b, "<svg")) return b.size() > 4 && (b[4] == ' ' || b[4] == '>' || b[4] == '\n' || b[4] == '\r' || b[4] == '\t');
    std::string_view close;
    // The order matters: "<!--" also starts with "<!", and a comment may contain ">", so it has to
    // be tested before the general case and closed by its own "-->".
    if (StartsWith(b, "<?")) close = "?>";
    else if (StartsWith(b, "<!--")) close = "-->";
    else if (StartsWith(b, "<!")) close = ">";
    else return false;
    const size_t end = b.find(close);
    if (end == std::string_view::npos) return false;
    b.remove_prefix(end + close.size());
  }
  return false;
}

}  // namespace

// Works byte by byte on its own copy of an 8-bit name, not on UTF-8. The capitals 0xC0..0xDF lie
// 0x20 below their small letters, while Ё (0xA8) and ё (0xB8) stand outside that block and need
// their own case.
std::string PictureNameOf(std::string name) {
  for (char& ch : name) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0xC0 && c <= 0xDF) ch = static_cast<char>(c + 0x20);
    else if (c == 0xA8) ch = static_cast<char>(0xB8);
    else if (c >= 'A' && c <= 'Z') ch = static_cast<char>(c + 32);
  }
  return name;
}

// The product is taken in 64 bits so that a large count cannot overflow before the remainder. For
// 2 pictures the result is 2 * 7919 + 23111 = 38949; an empty base gives 23111.
int32_t PictureCheckValue(int count) {
  return static_cast<int32_t>((static_cast<int64_t>(count) * 7919 + 0x5A47) % 2147483647);
}

PictureKind PictureKindOf(std::string_view b) {
  // The size test comes first because substr(40, 4) throws when the text is shorter than 40 bytes.
  // The literal has an explicit length because three of its four bytes are zero.
  if (b.size() >= 44 && StartsWith(b, std::string_view("\x01\0\0\0", 4)) && b.substr(40, 4) == " EMF")
    return PictureKind::Emf;
  // A matching start with fewer than 18 bytes, the length of the plain WMF header, is reported as
  // Unknown.
  if (StartsWith(b, "\xD7\xCD\xC6\x9A") || StartsWith(b, std::string_view("\x01\0\x09\0", 4)) ||
      StartsWith(b, std::string_view("\x02\0\x09\0", 4)))
    return b.size() >= 18 ? PictureKind::Wmf : PictureKind::Unknown;
  if (StartsWith(b, "\x89PNG\r\n\x1A\n")) return PictureKind::Png;
  // SVG has no fixed signature, so it is tried last and the search is confined to the first 4096
  // bytes: the "<svg" tag has to begin within them.
  if (LooksLikeSvg(b.substr(0, 4096))) return PictureKind::Svg;
  return PictureKind::Unknown;
}

const char* PictureKindName(PictureKind kind) {
  switch (kind) {
    case PictureKind::Emf: return "EMF";
    case PictureKind::Wmf: return "WMF";
    case PictureKind::Svg: return "SVG";
    case PictureKind::Png: return "PNG";
    case PictureKind::Unknown: break;
  }
  return "неизвестный формат";
}

namespace {

uint32_t ReadUint32(std::string_view b, size_t at) { return static_cast<uint32_t>(ReadInt32(b, at)); }
uint32_t ReadUint16(std::string_view b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8));
}

// Follows the chain of records by their own sizes from byte 0 until the closing record. Bytes
// after that record are not looked at.
bool EmfRecordsSound(std::string_view b, std::string& error) {
  constexpr uint32_t kHeader = 1, kEof = 14;
  if (b.size() < 88 || ReadUint32(b, 0) != kHeader) {
    error = "метафайл EMF испорчен: нет заголовка";
    return false;
  }
  const uint32_t total = ReadUint32(b, 48);
  // The walk below is bounded by the header's total, not by the buffer, so the total must first be
  // shown to fit in the buffer.
  if (total < 88 || total > b.size()) {
    error = "метафайл EMF испорчен: в заголовке " + std::to_string(total) + " байт, а в рисунке " +
            std::to_string(b.size());
    return false;
  }
  size_t at = 0;
  while (at + 8 <= total) {
    const uint32_t type = ReadUint32(b, at), size = ReadUint32(b, at + 4);
    // A size under 8 could stop the walk from advancing, and at zero it would loop for ever.
    // Comparing with total - at instead of adding avoids overflow; the loop condition keeps that
    // difference at 8 or more.
    if (size < 8 || size % 4 != 0 || size > total - at) {
      error = "метафайл EMF испорчен: запись с байта " + std::to_string(at) + " выходит за его конец";
      return false;
    }
    // A second header in the middle ends the walk and is reported as a missing closing record.
    if (type == kHeader && at != 0) break;
    at += size;
    // Tested after the step, so the closing record itself has passed the size check. With a total
    // of 108, a header of 88 bytes and a closing record of 20, the walk goes 0, 88, 108 and
    // succeeds.
    if (type == kEof) return true;
  }
  error = "метафайл EMF испорчен: нет закрывающей записи";
  return false;
}

bool WmfRecordsSound(std::string_view b, std::string& error) {
  // The placeable header takes 22 bytes and stands before the ordinary one, so the rest of the
  // check starts after it.
  size_t at = StartsWith(b, "\xD7\xCD\xC6\x9A") ? 22 : 0;
  if (b.size() < at + 18 || (ReadUint16(b, at) != 1 && ReadUint16(b, at) != 2) || ReadUint16(b, at + 2) != 9) {
    error = "метафайл WMF испорчен: нет заголовка";
    return false;
  }
  at += 18;
  while (at + 6 <= b.size()) {
    const uint32_t words = ReadUint32(b, at), function = ReadUint16(b, at + 4);
    // Sizes are in 16-bit words. Halving the bytes left, rather than doubling words, keeps a huge
    // 32-bit value from wrapping round. The closing record is 3 words, 6 bytes, which is also the
    // least the loop needs to read a size and a function.
    if (words < 3 || words > (b.size() - at) / 2) {
      error = "метафайл WMF испорчен: запись с байта " + std::to_string(at) + " выходит за его конец";
      return false;
    }
    at += static_cast<size_t>(words) * 2;
    if (function == 0) return true;
  }
  error = "метафайл WMF испорчен: нет закрывающей записи";
  return false;
}

}  // namespace

// True for SVG and PNG, and also for Unknown, means that nothing was checked; error is then left
// as it was.
bool MetafileRecordsSound(std::string_view bytes, std::string& error) {
  switch (PictureKindOf(bytes)) {
    case PictureKind::Emf: return EmfRecordsSound(bytes, error);
    case PictureKind::Wmf: return WmfRecordsSound(bytes, error);
    default: return true;
  }
}

// Compares bytes exactly, so the caller passes the name through PictureNameOf first, as
// AddPictureToBase does.
int PictureIndex::find(std::string_view name) const {
  for (size_t k = 0; k < names.size(); ++k)
    if (names[k] == name) return static_cast<int>(k);
  return -1;
}

bool ParsePictureIndex(std::string_view bytes, const std::string& fileName, PictureIndex& out,
                       std::string& error) {
  out = PictureIndex{};
  const std::string file = "Файл " + Quoted(fileName) + " испорчен: ";
  if (bytes.size() % kPictureRecordSize != 0) {
    error = file + "его длина " + std::to_string(bytes.size()) + " байт не кратна длине записи (" +
            std::to_string(kPictureRecordSize) + " байт)";
    return false;
  }
  // One of the records is the check record, so a file of 84 bytes has 3 records and describes 2
  // pictures. A file of 28 bytes is a valid empty base.
  const size_t records = bytes.size() / kPictureRecordSize;
  if (records == 0) {
    error = file + "в нём нет контрольной записи";
    return false;
  }
  if (records - 1 > static_cast<size_t>(kMaxPictures)) {
    error = file + "в нём " + std::to_string(records - 1) + " рисунков, больше " + std::to_string(kMaxPictures);
    return false;
  }
  const int count = static_cast<int>(records - 1);
  PictureIndex index;
  // The leading 0 makes offsets one entry longer than names, so size(k) needs no special case for
  // the last picture and offsets.back() is the end of the listed data even when there are no
  // pictures.
  index.offsets.push_back(0);
  for (int k = 0; k < count; ++k) {
    const std::string_view r = bytes.substr(static_cast<size_t>(k) * kPictureRecordSize, kPictureRecordSize);
    // Read as unsigned, so a byte of 0x80 or more becomes a count over 23 and is refused instead
    // of turning negative.
    const int n = static_cast<unsigned char>(r[0]);
    const std::string record = "запись " + std::to_string(k + 1) + ": ";
    if (n > kStoredNameBytes) {
      error = file + record + "длина имени " + std::to_string(n) + " больше " + std::to_string(kStoredNameBytes);
      return false;
    }
    const int32_t size = ReadInt32(r, 24);
    if (size <= 0 || size > kMaxPictureBytes) {
      error = file + record + "длина рисунка " + std::to_string(size) + " байт вне пределов 1.." +
              std::to_string(kMaxPictureBytes);
      return false;
    }
    // The count includes the extra closing character: n = 4 gives a name of 3 characters. The
    // clamp turns n = 0 into an empty name and n = 23 into 20 characters.
    index.names.emplace_back(r.substr(1, static_cast<size_t>(std::min(std::max(n - 1, 0), kMaxPictureName))));
    // The sum is 64-bit because 5000 pictures of 16 MB come to about 84 GB, far beyond 32 bits.
    index.offsets.push_back(index.offsets.back() + size);
  }
  const int32_t check = ReadInt32(bytes, static_cast<size_t>(count) * kPictureRecordSize + 24);
  if (check != PictureCheckValue(count)) {
    error = file + "контрольная запись не сходится (" + std::to_string(check) + " вместо " +
            std::to_string(PictureCheckValue(count)) + " для " + std::to_string(count) + " рисунков)";
    return false;
  }
  out = std::move(index);
  return true;
}

bool PictureBase::read(int k, std::string& bytes, std::string& error) const {
  bytes.clear();
  if (k < 0 || k >= index.count()) {
    error = "в базе рисунков нет рисунка " + std::to_string(k + 1);
    return false;
  }
  // The pointer closes the file on each return below; a null pointer is not passed to fclose.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(storePath.c_str(), "rb"), &std::fclose);
  if (!f) {
    error = "Файл " + FileErrorText(storePath, errno);
    return false;
  }
  const int64_t at = index.offsets[static_cast<size_t>(k)];
  bytes.resize(static_cast<size_t>(index.size(k)));
  // A short read counts as a failure, and the buffer is emptied so that the caller does not get
  // part of a picture.
  if (fseeko(f.get(), static_cast<off_t>(at), SEEK_SET) != 0 ||
      std::fread(bytes.data(), 1, bytes.size(), f.get()) != bytes.size()) {
    bytes.clear();
    error = "Файл " + Quoted(storePath) + " испорчен: рисунок «" + ToUtf8(index.names[static_cast<size_t>(k)]) +
            "» не прочитан целиком";
    return false;
  }
  return true;
}

bool OpenPictureBase(const std::string& homeDir, PictureBase& out, std::string& error) {
  out = PictureBase{};
  PictureBase base;
  base.indexPath = JoinPath(homeDir, kPictureIndexFile);
  base.storePath = JoinPath(homeDir, kPictureStoreFile);
  std::string bytes;
  std::string why;
  // 5001 records of 28 bytes, 140028 in all. The limit keeps a wrong or huge file from being
  // loaded whole.
  constexpr size_t kMaxIndexBytes = static_cast<size_t>(kMaxPictures + 1) * kPictureRecordSize;
  if (!FileExists(base.indexPath)) {
    error = "Файл базы рисунков " + Quoted(base.indexPath) + " не найден";
    return false;
  }
  if (!ReadFile(base.indexPath, bytes, &why, kMaxIndexBytes)) {
    // Asks for the size again just to choose the message: an index that is too long is called
    // damaged, other failures carry the reason from ReadFile.
    struct stat st {};
    if (::stat(base.indexPath.c_str(), &st) == 0 && static_cast<size_t>(st.st_size) > kMaxIndexBytes)
      error = "Файл " + Quoted(base.indexPath) + " испорчен: он длиннее " + std::to_string(kMaxIndexBytes) +
              " байт (" + std::to_string(kMaxPictures) + " рисунков)";
    else
      error = "Файл базы рисунков не прочитан: " + why;
    return false;
  }
  if (!ParsePictureIndex(bytes, base.indexPath, base.index, error)) return false;
  struct stat st {};
  if (::stat(base.storePath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    error = "Файл рисунков " + Quoted(base.storePath) + " не найден";
    return false;
  }
  base.storeSize = st.st_size;
  const int64_t need = base.index.offsets.back();
  // Only the total can be compared, since the store has no marks between its pictures. Sizes of
  // 100 and 250 need a store of at least 350 bytes.
  if (base.storeSize < need) {
    error = "Файл " + Quoted(base.storePath) + " испорчен: в нём " + std::to_string(base.storeSize) +
            " байт, а " + Quoted(base.indexPath) + " указывает " + std::to_string(need);
    return false;
  }
  out = std::move(base);
  return true;
}

std::vector<std::string> ReadPictureNames(const std::string& homeDir) {
  PictureBase base;
  std::string error;
  if (!OpenPictureBase(homeDir, base, error)) return {};
  // A base that cannot be opened gives the same empty list as a base without pictures; the reason
  // is dropped.
  return base.index.names;
}

bool EncodePictureIndex(const std::vector<std::string>& names, const std::vector<int32_t>& sizes,
                        std::string& out, std::string& error) {
  out.clear();
  if (names.size() != sizes.size() || names.size() > static_cast<size_t>(kMaxPictures)) {
    error = "в базе рисунков может быть не больше " + std::to_string(kMaxPictures) + " рисунков";
    return false;
  }
  std::string index;
  index.reserve((names.size() + 1) * kPictureRecordSize);
  for (size_t k = 0; k < names.size(); ++k) {
    const std::string& name = names[k];
    if (name.empty() || name.size() > static_cast<size_t>(kMaxPictureName)) {
      error = "имя рисунка «" + ToUtf8(name) + "» должно быть от 1 до " + std::to_string(kMaxPictureName) +
              " знаков";
      return false;
    }
    if (sizes[k] <= 0 || sizes[k] > kMaxPictureBytes) {
      error = "рисунок «" + ToUtf8(name) + "» пуст или больше " + std::to_string(kMaxPictureBytes >> 20) + " МБ";
      return false;
    }
    std::string record(kPictureRecordSize, '\0');
    // The stored name is the name and one more character, which readers drop.
    record[0] = static_cast<char>(name.size() + 1);
    std::memcpy(record.data() + 1, name.data(), name.size());
    record[1 + name.size()] = ' ';
    // Cuts the zero-filled record back to its 24 name bytes, and AppendInt32 then brings it to 28.
    // A name of 20 characters ends at byte 20 and its extra space is byte 21, so the cut loses
    // nothing.
    record.resize(24);
    AppendInt32(record, sizes[k]);
    index += record;
  }
  std::string check(24, '\0');
  AppendInt32(check, PictureCheckValue(static_cast<int>(names.size())));
  index += check;
  out = std::move(index);
  return true;
}

bool AddPictureToBase(const std::string& homeDir, const std::string& rawName, std::string_view bytes,
                      std::string& error) {
  // The name is folded before its length and duplicates are checked, so the same name in other
  // capitals is refused as already present.
  const std::string name = PictureNameOf(rawName);
  if (name.empty() || name.size() > static_cast<size_t>(kMaxPictureName)) {
    error = "Имя рисунка должно быть от 1 до " + std::to_string(kMaxPictureName) + " знаков";
    return false;
  }
  const PictureKind kind = PictureKindOf(bytes);
  if (kind == PictureKind::Unknown) {
    error = "Рисунок «" + ToUtf8(name) + "» не добавлен: это не рисунок EMF, WMF, SVG или PNG";
    return false;
  }
  if (bytes.size() > static_cast<size_t>(kMaxPictureBytes)) {
    error = "Рисунок «" + ToUtf8(name) + "» не добавлен: он больше " + std::to_string(kMaxPictureBytes >> 20) + " МБ";
    return false;
  }
  PictureBase base;
  base.indexPath = JoinPath(homeDir, kPictureIndexFile);
  base.storePath = JoinPath(homeDir, kPictureStoreFile);
  std::string store;
  // Whether a base exists is decided by the index alone. Without one, names and store stay empty
  // and the new picture becomes the first at offset 0.
  if (FileExists(base.indexPath)) {
    std::string why;
    if (!OpenPictureBase(homeDir, base, why)) {
      error = "Рисунок не добавлен: " + why;
      return false;
    }
    if (base.index.find(name) >= 0) {
      error = "Рисунок «" + ToUtf8(name) + "» уже есть в базе рисунков";
      return false;
    }
    if (base.index.count() >= kMaxPictures) {
      error = "Рисунок не добавлен: в базе уже " + std::to_string(kMaxPictures) + " рисунков";
      return false;
    }
    if (!ReadFile(base.storePath, store, &why)) {
      error = "Рисунок не добавлен: " + why;
      return false;
    }
    // Bytes after the listed pictures belong to no record (a write that stopped half-way).
    store.resize(static_cast<size_t>(base.index.offsets.back()));
  }
  std::vector<std::string> names = base.index.names;
  std::vector<int32_t> sizes;
  for (int k = 0; k < base.index.count(); ++k) sizes.push_back(base.index.size(k));
  // The new picture goes last in both lists, matching its place at the end of the store; the
  // offsets of the old pictures do not move.
  names.push_back(name);
  sizes.push_back(static_cast<int32_t>(bytes.size()));
  std::string index;
  // Encoded before anything is written, so a refusal here leaves both files as they were.
  if (!EncodePictureIndex(names, sizes, index, error)) {
    error = "Рисунок не добавлен: " + error;
    return false;
  }
  store.append(bytes);
  std::string why;
  // The || stops at the first failure: when the store is not written, the index is not touched.
  if (!WriteFileAtomic(base.storePath, store, &why) || !WriteFileAtomic(base.indexPath, index, &why)) {
    error = "Рисунок не добавлен: " + why;
    return false;
  }
  return true;
}

}  // namespace zg
