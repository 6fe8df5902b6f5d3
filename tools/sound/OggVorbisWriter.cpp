/*
 * Turns a rendered SoundBlock into the bytes of an Ogg Vorbis file held in memory. An Encoder owns
 * the libvorbis and libogg objects of one stream. fEncodeOggVorbis sets them up, writes the header
 * packets, feeds the samples in chunks, drains pages after each chunk, and finally ends the
 * stream.
 */
#include "tools/sound/OggVorbisWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdint>

namespace sound_tool {

namespace {
int fSerialFromName(const std::string& name) {
  uint32_t hash = 2166136261u;  // FNV-1a
  // The mask clears the top bit, so the serial is never negative as an int, and one name always
  // gives one serial.
  for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
  return static_cast<int>(hash & 0x7fffffff);
}

void fAppendPage(const ogg_page& page, std::vector<unsigned char>& out) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

// Every encoder object of one stream, released together.
struct Encoder {
  vorbis_info info;
  vorbis_comment comment;
  vorbis_dsp_state dsp;
  vorbis_block block;
  ogg_stream_state stream;
  // These flags record which objects were set up, so after an early return the destructor clears
  // only those.
  bool analysing = false;
  bool streaming = false;

  Encoder() {
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
  }
  ~Encoder() {
    if (streaming) ogg_stream_clear(&stream);
    if (analysing) {
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }

  // Hands every finished block to the stream and appends the pages it completes.
  void fDrain(std::vector<unsigned char>& out) {
    ogg_packet packet;
    ogg_page page;
    // Each finished block goes through analysis and then the bitrate manager. One block can yield
    // several packets, and one packet can complete several pages, hence the nested loops.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) fAppendPage(page, out);
      }
    }
  }
};
}  // namespace

std::vector<unsigned char> fEncodeOggVorbis(const SoundBlock& block, const std::string& name, float quality) {
  std::vector<unsigned char> out;
  Encoder encoder;
  if (vorbis_encode_init_vbr(&encoder.info, block.fChannels(), block.fRate(), quality) != 0) return {};
  vorbis_comment_add_tag(&encoder.comment, "TITLE", name.c_str());
  if (vorbis_analysis_init(&encoder.dsp, &encoder.info) != 0) return {};
  vorbis_block_init(&encoder.dsp, &encoder.block);
  encoder.analysing = true;
  ogg_stream_init(&encoder.stream, fSerialFromName(name));
  encoder.streaming = true;

  ogg_packet header, comments, codebooks;
  // The header packets are flushed at once, so the audio data starts on a page of its own.
  vorbis_analysis_headerout(&encoder.dsp, &encoder.comment, &header, &comments, &codebooks);
  ogg_stream_packetin(&encoder.stream, &header);
  ogg_stream_packetin(&encoder.stream, &comments);
  ogg_stream_packetin(&encoder.stream, &codebooks);
  ogg_page page;
  while (ogg_stream_flush(&encoder.stream, &page) != 0) fAppendPage(page, out);

  const int channels = block.fChannels();
  const std::vector<float>& samples = block.fSamples();
  const long chunk = 4096;
  for (long done = 0; done < block.fFrames(); done += chunk) {
    const long count = std::min(chunk, block.fFrames() - done);
    // libvorbis takes one array per channel, while the block interleaves its channels. Frame f of
    // channel c sits at f * channels + c, so with two channels, frame 3 of the second channel is
    // sample 7.
    float** planes = vorbis_analysis_buffer(&encoder.dsp, static_cast<int>(count));
    for (long i = 0; i < count; ++i)
      for (int c = 0; c < channels; ++c)
        planes[c][i] = samples[static_cast<size_t>((done + i) * channels + c)];
    vorbis_analysis_wrote(&encoder.dsp, static_cast<int>(count));
    encoder.fDrain(out);
  }
  // Writing zero frames marks the end of the input. The last drain then gets the final blocks, and
  // the flush below emits the last partial page.
  vorbis_analysis_wrote(&encoder.dsp, 0);
  encoder.fDrain(out);
  while (ogg_stream_flush(&encoder.stream, &page) != 0) fAppendPage(page, out);
  return out;
}

}  // namespace sound_tool
