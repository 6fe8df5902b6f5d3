// The decoder's view of a file held in memory: reads and seeks stay inside the bytes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/sound/MR_SOUND_MEMORY.h"

using namespace MRV;

namespace {

// Points the memory at the string's bytes without copying them, so the string must outlive the
// result. The position is set directly rather than through a seek, so a case can start anywhere.
MS_SOUND_MEMORY fMemoryOver(const std::string& text, long position) {
  MS_SOUND_MEMORY memory;
  memory.data = reinterpret_cast<const unsigned char*>(text.data());
  memory.size = static_cast<long>(text.size());
  memory.position = position;
  return memory;
}

// The ten bytes allow positions 0 through 10, with the end itself included; a refused seek returns
// -1 and leaves the position where it was. For example, from 4, SEEK_CUR by -4 lands on 0 and is
// kept, but by -5 it would reach -1, so the position stays 4. Any origin other than SEEK_SET,
// SEEK_CUR or SEEK_END (7 here) is also refused.
TEST(SoundMemory, SeeksInsideTheBytesOnly) {
  const std::string text = "0123456789";
  struct Case {
    long from;
    ogg_int64_t offset;
    int origin;
    int result;
    long position;  // afterwards
  };
  const Case cases[] = {
      {4, 2, SEEK_SET, 0, 2},  {4, 10, SEEK_SET, 0, 10}, {4, 11, SEEK_SET, -1, 4}, {4, -1, SEEK_SET, -1, 4},
      {4, 3, SEEK_CUR, 0, 7},  {4, -4, SEEK_CUR, 0, 0},  {4, -5, SEEK_CUR, -1, 4}, {4, 7, SEEK_CUR, -1, 4},
      {4, 0, SEEK_END, 0, 10}, {4, 3, SEEK_END, 0, 7},   {4, -1, SEEK_END, -1, 4}, {4, 0, 7, -1, 4},
  };
  for (const Case& c : cases) {
    // Labels any failure below with its case, since every case shares one loop body.
    SCOPED_TRACE("from " + std::to_string(c.from) + " by " + std::to_string(c.offset) + " origin " +
                 std::to_string(c.origin));
    MS_SOUND_MEMORY memory = fMemoryOver(text, c.from);
    EXPECT_EQ(fSoundMemorySeek(&memory, c.offset, c.origin), c.result);
    EXPECT_EQ(fSoundMemoryTell(&memory), c.position);
  }
}

// The result counts bytes, not items. From 6, three two-byte items ask for 6 bytes but only 4
// remain, so "6789" comes back with a count of 4. A zero item size reads nothing, and the position
// always moves by exactly what was read.
TEST(SoundMemory, ReadsStopAtTheEnd) {
  const std::string text = "0123456789";
  struct Case {
    long from;
    size_t size, count;
    std::string got;
  };
  const Case cases[] = {
      {0, 1, 4, "0123"}, {6, 2, 3, "6789"}, {9, 4, 1, "9"}, {10, 1, 4, ""}, {3, 0, 5, ""},
  };
  for (const Case& c : cases) {
    MS_SOUND_MEMORY memory = fMemoryOver(text, c.from);
    char out[16] = {};
    const size_t read = fSoundMemoryRead(out, c.size, c.count, &memory);
    EXPECT_EQ(std::string(out, read), c.got) << "from " << c.from;
    EXPECT_EQ(fSoundMemoryTell(&memory), c.from + static_cast<long>(read));
  }
  MS_SOUND_MEMORY beyond = fMemoryOver(text, 4);
  beyond.position = 25;  // even a position the seek would refuse reads nothing
  char out[4];
  EXPECT_EQ(fSoundMemoryRead(out, 1, 4, &beyond), 0u);
  // Closing the memory reports 0.
  EXPECT_EQ(fSoundMemoryClose(&beyond), 0);
}

}  // namespace
