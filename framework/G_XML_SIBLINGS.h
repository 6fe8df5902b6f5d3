#pragma once

#include <pugixml.hpp>

namespace MRV_GF {

// The data files list repeated entries as "the first child of a given name, then
// every later sibling element whatever its name"; comments and text between them
// are not entries. These two steps walk such a list.
inline pugi::xml_node fFirstElement(pugi::xml_node parent, const char* name) { return parent.child(name); }

inline pugi::xml_node fNextElement(pugi::xml_node node) {
  do node = node.next_sibling();
  while (node && node.type() != pugi::node_element);
  return node;
}

// The first child element whatever its name.
inline pugi::xml_node fFirstElement(pugi::xml_node parent) {
  pugi::xml_node node = parent.first_child();
  while (node && node.type() != pugi::node_element) node = node.next_sibling();
  return node;
}

}  // namespace MRV_GF
