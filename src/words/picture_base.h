#pragma once
// The picture base: "DB.dat" (the index, 28-byte records and a closing check record) and "DB.pic"
// (the pictures one after another). Scanword questions whose answer has a picture show it in
// place of their text.
//
// A record: byte 0 the count n (0..23) of the stored name's characters that count; bytes 1..23
// the stored name in the 8-bit code page, the picture's name followed by one more character
// (readers drop it); bytes 24..27 the picture's length in "DB.pic", 32-bit signed,
// little-endian. The name shown is the first n - 1 characters, at most 20. The check record's
// length field holds PictureCheckValue(number of pictures).
//
// The pictures are told apart by their first bytes, not by the index: an enhanced metafile
// (EMR_HEADER 01 00 00 00 with " EMF" at byte 40), a Windows metafile with the placeable header
// (D7 CD C6 9A) or without it (01 00 09 00 / 02 00 09 00), PNG (89 "PNG" 0D 0A 1A 0A) and SVG
// (text whose first tag, after an optional BOM, white space, "<?xml ...?>", comments and a
// DOCTYPE, is "<svg").
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zg {

inline constexpr const char* kPictureIndexFile = "DB.dat";
inline constexpr const char* kPictureStoreFile = "DB.pic";
inline constexpr int kPictureRecordSize = 28;
inline constexpr int kMaxPictures = 5000;
inline constexpr int kMaxPictureName = 20;
inline constexpr int kStoredNameBytes = 23;
// No single picture is larger: a flag or a drawing is a few kilobytes, and a damaged length
// field then cannot make a reader allocate gigabytes.
inline constexpr int32_t kMaxPictureBytes = 16 << 20;

// The length field of the check record for a base of `count` pictures.
int32_t PictureCheckValue(int count);

// A name or an answer in the form picture names are stored and compared in: А..Я, Ё and A..Z
// in small letters (Russian code page).
std::string PictureNameOf(std::string name);

enum class PictureKind { Unknown, Emf, Wmf, Svg, Png };
PictureKind PictureKindOf(std::string_view bytes);
// "EMF", "WMF", "SVG", "PNG" or "неизвестный формат".
const char* PictureKindName(PictureKind kind);
// Whether a metafile's records lie inside its bytes and end with the closing record: an EMF
// (records of at least 8 bytes, sizes in multiples of 4, the header first and EMR_EOF last, the
// header's byte count within the picture) or a WMF (after the placeable header, a 9-word
// header and records of at least 3 words ending with the zero function). The decoders get only
// such pictures, so a damaged one is refused here with the reason (Russian, UTF-8) and does not
// reach a library that would read past its end. Other kinds pass.
bool MetafileRecordsSound(std::string_view bytes, std::string& error);

struct PictureIndex {
  std::vector<std::string> names;  // 8-bit code page, record order
  std::vector<int64_t> offsets;    // names.size() + 1 entries: start of each picture, then the end
  int size(int k) const { return static_cast<int>(offsets[k + 1] - offsets[k]); }
  int count() const { return static_cast<int>(names.size()); }
  // The first picture of this name, or -1.
  int find(std::string_view name) const;
};

// Parses the bytes of "DB.dat". False for a damaged index (a length that is not a whole number
// of records, no check record, a name count over 23, a negative or oversized length, more than
// 5000 pictures, a check record that does not match); error then says what, in Russian (UTF-8),
// naming `fileName`.
bool ParsePictureIndex(std::string_view bytes, const std::string& fileName, PictureIndex& out,
                       std::string& error);

// The index and store of a home directory, opened and checked against each other.
struct PictureBase {
  std::string indexPath;
  std::string storePath;
  PictureIndex index;
  int64_t storeSize = 0;
  // The bytes of picture k. False (error in Russian, UTF-8) when the store cannot be read.
  bool read(int k, std::string& bytes, std::string& error) const;
};

// Reads "DB.dat" of `homeDir` and checks that "DB.pic" holds every picture it lists (a store
// longer than that is accepted: the pictures after the listed ones are not shown). False, with
// the reason naming the file, for a missing or damaged pair.
bool OpenPictureBase(const std::string& homeDir, PictureBase& out, std::string& error);
// The names of the base of `homeDir`; empty when it is missing or damaged.
std::vector<std::string> ReadPictureNames(const std::string& homeDir);

// The bytes of an index of these pictures (names 8-bit code page, sizes in the store), with
// the check record. False when a name is empty or longer than 20 characters, a size is not
// positive, or there are more than 5000 pictures.
bool EncodePictureIndex(const std::vector<std::string>& names, const std::vector<int32_t>& sizes,
                        std::string& out, std::string& error);

// Adds a picture under `name` (8-bit code page; stored in small letters, the form answers are
// compared in) to the base of `homeDir`, creating the base when there is none. The store is
// written first, the old pictures unchanged and the new one after them, then the index, each
// file through a temporary file renamed over the old one: a crash between the two leaves the
// old index, which still reads the old pictures of the longer store. Refused (false, error in
// Russian, UTF-8): a name that is empty, longer than 20 characters or already in the base, bytes
// that are not an EMF, WMF, SVG or PNG picture or larger than 16 MB, a damaged base, a base of
// 5000 pictures, or a failed write.
bool AddPictureToBase(const std::string& homeDir, const std::string& name, std::string_view bytes,
                      std::string& error);

}  // namespace zg
