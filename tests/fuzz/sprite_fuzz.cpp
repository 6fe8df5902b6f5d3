// libFuzzer target: any document read as a sprite description (FILE,
// HOT_SPOT, POS, TRANSFORM, COLOR, SIZE) gives a sprite that loads its
// picture, is copied, framed, drawn and hit-tested, and gives its picture back,
// without undefined arithmetic on the file's numbers. Pictures it names exist
// as stand-ins.
#include <pugixml.hpp>

#include <cstdint>

#include "engine/objects/G_SPRITE.h"
#include "tests/fuzz/support/FuzzPointer.h"
#include "tests/fuzz/support/FuzzRepository.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pugi::xml_document document;
  if (!document.load_buffer(data, size)) return 0;
  FuzzRepository repository(document);
  FuzzPointer pointer;
  MRV_GF::G_SPRITE sprite(document.document_element());
  sprite.fLoad();
  MRV_GF::G_SPRITE copy(sprite);
  copy.fSetUvFromSize();
  copy.fSetFrame(static_cast<int>(size % 5), 3, static_cast<int>(size % 17));
  const auto draw = [&sprite, &copy] {
    sprite.fDraw();
    copy.fDraw();
  };
  const auto hit = [&sprite] { sprite.fIsMouseOver(); };
  pointer.fSweep({draw, hit, hit, hit});
  copy.fUnload();
  sprite.fUnload();
  return 0;
}
