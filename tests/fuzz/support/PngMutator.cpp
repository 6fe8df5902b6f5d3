#include "tests/fuzz/support/PngMutator.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// The signature, then each chunk: length, type, data, CRC.
constexpr size_t kSignatureBytes = 8;
constexpr size_t kChunkFrameBytes = 12;
// The target decodes pictures of up to 2^14 pixels, at most 8 bytes each with
// a filter byte per row: anything inflated past this is never decoded.
constexpr size_t kLargestRows = 256 * 1024;

struct sChunk {
  std::array<uint8_t, 4> type{};
  std::vector<uint8_t> data;
};

// A file taken apart: its first eight bytes, its whole chunks and whatever
// follows the last of them.
struct sPng {
  std::vector<uint8_t> head;
  std::vector<sChunk> chunks;
  std::vector<uint8_t> tail;
};

uint32_t fRead32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

void fWrite32(uint8_t* p, uint32_t value) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

uint32_t fChunkCrc(const uint8_t* typeAndData, size_t size) {
  return static_cast<uint32_t>(crc32(0, typeAndData, static_cast<uInt>(size)));
}

// Calls back with the offset and data length of each chunk that lies whole
// within the bytes; returns where the last whole chunk ends.
template <typename Visit>
size_t fWalkChunks(const uint8_t* data, size_t size, Visit visit) {
  size_t at = kSignatureBytes;
  while (size >= at + kChunkFrameBytes) {
    const uint32_t length = fRead32(data + at);
    if (length > size - at - kChunkFrameBytes) break;
    visit(at, static_cast<size_t>(length));
    at += kChunkFrameBytes + length;
  }
  return std::min(at, size);
}

bool fSplit(const uint8_t* data, size_t size, sPng& png) {
  if (size < kSignatureBytes) return false;
  png.head.assign(data, data + kSignatureBytes);
  const size_t end = fWalkChunks(data, size, [&](size_t at, size_t length) {
    sChunk chunk;
    std::memcpy(chunk.type.data(), data + at + 4, 4);
    chunk.data.assign(data + at + 8, data + at + 8 + length);
    png.chunks.push_back(std::move(chunk));
  });
  png.tail.assign(data + end, data + size);
  return !png.chunks.empty();
}

// The file put together again, every CRC fresh.
std::vector<uint8_t> fJoin(const sPng& png) {
  std::vector<uint8_t> out(png.head);
  for (const sChunk& chunk : png.chunks) {
    const size_t at = out.size();
    out.resize(at + kChunkFrameBytes + chunk.data.size());
    fWrite32(out.data() + at, static_cast<uint32_t>(chunk.data.size()));
    std::copy(chunk.type.begin(), chunk.type.end(), out.begin() + static_cast<long>(at) + 4);
    std::copy(chunk.data.begin(), chunk.data.end(), out.begin() + static_cast<long>(at) + 8);
    fWrite32(out.data() + at + 8 + chunk.data.size(), fChunkCrc(out.data() + at + 4, 4 + chunk.data.size()));
  }
  out.insert(out.end(), png.tail.begin(), png.tail.end());
  return out;
}

bool fIsPixelData(const sChunk& chunk) { return std::memcmp(chunk.type.data(), "IDAT", 4) == 0; }

// As much of the stream as inflates, up to the largest rows the target decodes.
std::vector<uint8_t> fInflate(const std::vector<uint8_t>& packed) {
  std::vector<uint8_t> rows;
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return rows;
  stream.next_in = const_cast<Bytef*>(packed.data());
  stream.avail_in = static_cast<uInt>(packed.size());
  std::array<uint8_t, 4096> buffer{};
  int status = Z_OK;
  while (status == Z_OK && rows.size() < kLargestRows) {
    stream.next_out = buffer.data();
    stream.avail_out = static_cast<uInt>(buffer.size());
    status = inflate(&stream, Z_NO_FLUSH);
    rows.insert(rows.end(), buffer.data(), buffer.data() + (buffer.size() - stream.avail_out));
    if (stream.avail_out == buffer.size()) break;  // no progress: the input ran out
  }
  inflateEnd(&stream);
  return rows;
}

std::vector<uint8_t> fDeflate(const std::vector<uint8_t>& rows, int level) {
  uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
  std::vector<uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()), level) != Z_OK)
    return {};
  packed.resize(packedSize);
  return packed;
}

// The file goes back into the caller's room if it fits.
bool fPutBack(const std::vector<uint8_t>& file, uint8_t* data, size_t maxSize, size_t& size) {
  if (file.size() > maxSize) return false;
  std::copy(file.begin(), file.end(), data);
  size = file.size();
  return true;
}

}  // namespace

PngMutator::PngMutator(ByteMutator mutate, unsigned seed) : mMutate(mutate), mRandom(seed) {}

size_t PngMutator::fPick(size_t count) { return count == 0 ? 0 : static_cast<size_t>(mRandom() % count); }

size_t PngMutator::fMutate(uint8_t* data, size_t size, size_t maxSize) {
  // Mostly whole-file and one-chunk changes; the rows get a fifth, which is
  // where the decoder's filters and pixel formats lie.
  switch (fPick(10)) {
    case 0:
    case 1:
    case 2:
    case 3:
      return fMutateWholeFile(data, size, maxSize);
    case 4:
    case 5:
    case 6:
      return fMutateOneChunk(data, size, maxSize);
    case 7:
    case 8:
      return fMutatePixelData(data, size, maxSize);
    default:
      return fRearrangeChunks(data, size, maxSize);
  }
}

size_t PngMutator::fMutateWholeFile(uint8_t* data, size_t size, size_t maxSize) {
  const size_t mutated = mMutate(data, size, maxSize);
  fRewriteChunkCrcs(data, mutated);
  return mutated;
}

size_t PngMutator::fMutateOneChunk(uint8_t* data, size_t size, size_t maxSize) {
  sPng png;
  if (!fSplit(data, size, png)) return fMutateWholeFile(data, size, maxSize);
  sChunk& chunk = png.chunks[fPick(png.chunks.size())];
  const size_t others = size - chunk.data.size();
  if (maxSize <= others) return fMutateWholeFile(data, size, maxSize);
  const size_t room = maxSize - others;
  const size_t length = chunk.data.size();
  chunk.data.resize(room);
  // An empty chunk gets a byte to start from.
  if (length == 0) chunk.data[0] = 0;
  chunk.data.resize(mMutate(chunk.data.data(), std::max<size_t>(length, 1), room));
  size_t result = size;
  return fPutBack(fJoin(png), data, maxSize, result) ? result : fMutateWholeFile(data, size, maxSize);
}

size_t PngMutator::fMutatePixelData(uint8_t* data, size_t size, size_t maxSize) {
  sPng png;
  if (!fSplit(data, size, png)) return fMutateWholeFile(data, size, maxSize);
  std::vector<uint8_t> packed;
  for (const sChunk& chunk : png.chunks)
    if (fIsPixelData(chunk)) packed.insert(packed.end(), chunk.data.begin(), chunk.data.end());
  std::vector<uint8_t> rows = fInflate(packed);
  if (rows.empty()) return fMutateOneChunk(data, size, maxSize);
  // Half the time the rows keep their length, so the picture still fills.
  const size_t length = rows.size();
  const size_t room = fPick(2) ? length : length + length / 4 + 16;
  rows.resize(room);
  rows.resize(mMutate(rows.data(), length, room));
  const std::vector<uint8_t> repacked = fDeflate(rows, static_cast<int>(fPick(10)));
  // The new stream in one to three chunks where the first pixel data stood.
  const size_t pieces = 1 + fPick(3);
  const size_t pieceSize = std::max<size_t>(1, (repacked.size() + pieces - 1) / pieces);
  std::vector<sChunk> chunks;
  bool placed = false;
  for (sChunk& chunk : png.chunks) {
    if (!fIsPixelData(chunk)) {
      chunks.push_back(std::move(chunk));
      continue;
    }
    if (placed) continue;
    placed = true;
    for (size_t at = 0; at < repacked.size(); at += pieceSize) {
      sChunk piece;
      std::memcpy(piece.type.data(), "IDAT", 4);
      piece.data.assign(repacked.begin() + static_cast<long>(at),
                        repacked.begin() + static_cast<long>(std::min(repacked.size(), at + pieceSize)));
      chunks.push_back(std::move(piece));
    }
  }
  png.chunks = std::move(chunks);
  size_t result = size;
  return fPutBack(fJoin(png), data, maxSize, result) ? result : fMutateWholeFile(data, size, maxSize);
}

size_t PngMutator::fRearrangeChunks(uint8_t* data, size_t size, size_t maxSize) {
  sPng png;
  if (!fSplit(data, size, png)) return fMutateWholeFile(data, size, maxSize);
  std::vector<sChunk>& chunks = png.chunks;
  // A lone chunk can only be repeated.
  const size_t way = chunks.size() < 2 ? 1 : fPick(3);
  if (way == 0) {
    chunks.erase(chunks.begin() + static_cast<long>(fPick(chunks.size())));
  } else if (way == 1) {
    const size_t at = fPick(chunks.size());
    sChunk copy = chunks[at];
    chunks.insert(chunks.begin() + static_cast<long>(at), std::move(copy));
  } else {
    const size_t at = fPick(chunks.size() - 1);
    std::swap(chunks[at], chunks[at + 1]);
  }
  size_t result = size;
  return fPutBack(fJoin(png), data, maxSize, result) ? result : fMutateWholeFile(data, size, maxSize);
}

void PngMutator::fRewriteChunkCrcs(uint8_t* data, size_t size) {
  fWalkChunks(data, size, [data](size_t at, size_t length) {
    fWrite32(data + at + 8 + length, fChunkCrc(data + at + 4, 4 + length));
  });
}
