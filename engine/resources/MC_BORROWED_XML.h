#pragma once

#include <string>

#include <pugixml.hpp>

namespace MRV {

class MC_REPOSITORY;

// An XML document borrowed from a repository for the length of one scope:
// taken by name when the handle is made and given back when it leaves its
// scope, whatever way it leaves. Without a repository, or for a missing or
// unreadable file, the handle is empty (false, with empty nodes). Readers
// make one on their stack; the repository keeps owning the document.
class MC_BORROWED_XML {
 public:
  // Borrows from the engine's repository (mcREPOSITORY).
  explicit MC_BORROWED_XML(const std::string& name);
  MC_BORROWED_XML(MC_REPOSITORY* repository, const std::string& name);
  ~MC_BORROWED_XML();
  MC_BORROWED_XML(const MC_BORROWED_XML&) = delete;
  MC_BORROWED_XML& operator=(const MC_BORROWED_XML&) = delete;

  explicit operator bool() const { return mDocument != nullptr; }
  // The document itself; null when the handle is empty.
  pugi::xml_document* fGet() const { return mDocument; }
  // The document's first element.
  pugi::xml_node fRoot() const { return mDocument ? mDocument->document_element() : pugi::xml_node(); }
  // The document's child element of that name.
  pugi::xml_node fChild(const char* name) const {
    return mDocument ? mDocument->child(name) : pugi::xml_node();
  }

 private:
  MC_REPOSITORY* mRepository;
  pugi::xml_document* mDocument;
};

}  // namespace MRV
