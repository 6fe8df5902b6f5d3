#pragma once

#include <cstddef>
#include <cstdint>
#include <random>

// Mutates PNG files for the picture decoder's fuzz target so that changes
// reach past the checksums: each chunk's CRC is written anew after a change,
// and the pixel data is changed inflated and compressed again, so the rows'
// filters and pixels are what the decoder meets rather than a broken stream.
// Bytes themselves are changed by the byte mutator it is given (libFuzzer's
// own in the fuzz build). Made by the fuzz target for each mutation.
class PngMutator {
 public:
  // Changes size bytes in place with room for maxSize; returns the new size.
  using ByteMutator = size_t (*)(uint8_t* data, size_t size, size_t maxSize);

  PngMutator(ByteMutator mutate, unsigned seed);

  // One mutation of the size bytes at data (room for maxSize) chosen by the
  // seed among the ones below; returns the new size.
  size_t fMutate(uint8_t* data, size_t size, size_t maxSize);

  // Any bytes of the file change, then every whole chunk's CRC is rewritten.
  size_t fMutateWholeFile(uint8_t* data, size_t size, size_t maxSize);
  // One chunk's data changes (its length too); its length and CRC follow.
  size_t fMutateOneChunk(uint8_t* data, size_t size, size_t maxSize);
  // The filtered rows of all pixel data chunks change, compressed again into
  // one or more pixel data chunks where the first stood.
  size_t fMutatePixelData(uint8_t* data, size_t size, size_t maxSize);
  // A chunk is dropped, repeated or swapped with its neighbour.
  size_t fRearrangeChunks(uint8_t* data, size_t size, size_t maxSize);

  // The CRC of every chunk that lies whole within the size bytes is written
  // anew; bytes after the last whole chunk stay as they are.
  static void fRewriteChunkCrcs(uint8_t* data, size_t size);

 private:
  size_t fPick(size_t count);

  ByteMutator mMutate;
  std::minstd_rand mRandom;
};
