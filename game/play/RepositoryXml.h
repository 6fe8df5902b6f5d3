#pragma once

#include <string>

#include <pugixml.hpp>

#include "engine/resources/MC_REPOSITORY.h"

namespace game {

// A look file taken from the repository for the length of one read and
// given back when the reader leaves its scope, whatever way it leaves. An
// empty root stands for a missing or unreadable file.
class RepositoryXml {
 public:
  explicit RepositoryXml(const std::string& name)
      : document(MRV::mcREPOSITORY != nullptr ? MRV::mcREPOSITORY->fGetXml(name) : nullptr) {}
  ~RepositoryXml() {
    if (document != nullptr) MRV::mcREPOSITORY->fReleaseXml(document);
  }
  RepositoryXml(const RepositoryXml&) = delete;
  RepositoryXml& operator=(const RepositoryXml&) = delete;

  pugi::xml_node fRoot() const {
    return document != nullptr ? document->document_element() : pugi::xml_node();
  }

 private:
  pugi::xml_document* document;
};

}  // namespace game
