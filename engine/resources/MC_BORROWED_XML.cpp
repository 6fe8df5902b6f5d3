/*
 * Lends one XML document from a repository to a scope and gives it back when the handle is
 * destroyed.
 */
#include "engine/resources/MC_BORROWED_XML.h"

#include "engine/resources/MC_REPOSITORY.h"

namespace MRV {

MC_BORROWED_XML::MC_BORROWED_XML(const std::string& name) : MC_BORROWED_XML(mcREPOSITORY, name) {}

MC_BORROWED_XML::MC_BORROWED_XML(MC_REPOSITORY* repository, const std::string& name)
    : mRepository(repository), mDocument(repository != nullptr ? repository->fGetXml(name) : nullptr) {}

MC_BORROWED_XML::~MC_BORROWED_XML() {
  // An empty handle has nothing to give back, and it may have no repository at all.
  if (mDocument != nullptr) mRepository->fReleaseXml(mDocument);
}

}  // namespace MRV
