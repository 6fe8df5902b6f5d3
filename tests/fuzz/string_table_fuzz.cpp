// libFuzzer target: any document handed to the text table loads without
// crashing, and every lookup answers a terminated text.
#include "engine/resources/MC_STRING_TABLE.h"

#include <pugixml.hpp>

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pugi::xml_document document;
  if (!document.load_buffer(data, size)) return 0;
  MRV::MC_STRING_TABLE table;
  int count = table.fLoad(document, static_cast<int>(size % 4), static_cast<int>(size % 3));
  if (count < 0) std::abort();
  size_t total = std::strlen(table.fGetText("window_title"));
  for (int row = 0; row <= count + 1; ++row) total += std::strlen(table.fGetTextByRow(row));
  if (table.fGetWideText("window_title").size() > total + 1) std::abort();
  return 0;
}
