// libFuzzer target: any document as the shop's store file: every offer is read
// into its tree, and looking up and counting every offer's name at several
// owned counts never crashes and never loops.
#include <pugixml.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/gShopItems.h"

namespace {

void fCollectNames(const MRV_GF::gShopItem& item, std::vector<std::string>& names) {
  names.push_back(item.name);
  for (const auto& child : item.children) fCollectNames(*child, names);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pugi::xml_document document;
  if (!document.load_buffer(data, size)) return 0;
  MRV_GF::gShopItems shop;
  shop.fLoad(document.document_element());
  std::vector<std::string> names;
  for (const auto& root : shop.fGetRoots()) fCollectNames(*root, names);
  names.push_back("");
  for (const std::string& name : names) {
    for (int owned : {-1, 0, 1, 3, 1 << 30}) shop.fFindAvailable(name, owned);
    shop.fCountOf(name);
  }
  return 0;
}
