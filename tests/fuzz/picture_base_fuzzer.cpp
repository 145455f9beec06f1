// The picture base: any "DB.dat" is read without a crash, beside a "DB.pic" whose length the
// input decides; an accepted index lists at most 5000 pictures with names of at most 20
// characters and rising offsets, writes back to an index that reads the same, and every
// picture it lists reads whole from the store; the metafile record walk that guards the
// decoders stays inside any bytes.
#include "fuzz_support.h"
#include "words/picture_base.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zg;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The input read as one picture: the record walk stays inside it.
  std::string why;
  (void)MetafileRecordsSound(bytes, why);

  PictureIndex parsed;
  std::string error;
  const bool accepted = ParsePictureIndex(bytes, "DB.dat", parsed, error);
  fuzz::Require(accepted || !error.empty(), "a refused index says why");
  if (accepted) {
    fuzz::Require(parsed.count() <= kMaxPictures, "at most 5000 pictures");
    fuzz::Require(parsed.offsets.size() == parsed.names.size() + 1, "one offset per picture and the end");
    fuzz::Require(parsed.offsets[0] == 0, "the first picture starts the store");
    for (int k = 0; k < parsed.count(); ++k) {
      fuzz::Require(parsed.size(k) > 0 && parsed.size(k) <= kMaxPictureBytes, "sizes within limits");
      fuzz::Require(parsed.names[static_cast<size_t>(k)].size() <= static_cast<size_t>(kMaxPictureName),
                    "names cut to 20");
    }
    bool named = true;
    std::vector<int32_t> sizes;
    for (int k = 0; k < parsed.count(); ++k) {
      named = named && !parsed.names[static_cast<size_t>(k)].empty();
      sizes.push_back(parsed.size(k));
    }
    if (named) {
      std::string again;
      fuzz::Require(EncodePictureIndex(parsed.names, sizes, again, error), "an accepted index writes back");
      PictureIndex reread;
      fuzz::Require(ParsePictureIndex(again, "DB.dat", reread, error), "the written index reads");
      fuzz::Require(reread.names == parsed.names && reread.offsets == parsed.offsets, "and reads the same");
    }
  }

  // A store of 0 .. 65,536 bytes, its length taken from the input.
  const size_t storeSize = size == 0 ? 0 : (static_cast<size_t>(data[0]) << 8);
  std::string store(storeSize, '\0');
  for (size_t k = 0; k < storeSize; ++k) store[k] = static_cast<char>(k * 131 + 7);
  fuzz::WriteScratch("DB.dat", bytes);
  fuzz::WriteScratch("DB.pic", store);
  PictureBase base;
  if (OpenPictureBase(fuzz::ScratchDir(), base, error)) {
    fuzz::Require(accepted, "the base opens only with a sound index");
    fuzz::Require(base.index.offsets.back() <= static_cast<int64_t>(storeSize), "every picture inside the store");
    for (int k = 0; k < base.index.count(); ++k) {
      std::string picture;
      fuzz::Require(base.read(k, picture, error), "a listed picture reads");
      fuzz::Require(picture.size() == static_cast<size_t>(base.index.size(k)), "whole");
      (void)PictureKindOf(picture);
      (void)MetafileRecordsSound(picture, error);
    }
  } else {
    fuzz::Require(!error.empty(), "a refused base says why");
  }
  return 0;
}
