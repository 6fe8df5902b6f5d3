/*
 * Keeps atomic per-kind counts of live GL objects; kinds outside the enum are ignored when counted
 * and read as 0.
 */
#include "engine/platform/MR_GL_OBJECTS.h"

#include <atomic>

namespace MRV {

namespace {
std::atomic<int> gLive[GLO_KIND_COUNT];

bool fIsKind(int kind) { return kind >= 0 && kind < GLO_KIND_COUNT; }
}  // namespace

void fCountGlObjectMade(int kind) {
  if (fIsKind(kind)) ++gLive[kind];
}

void fCountGlObjectDeleted(int kind) {
  if (fIsKind(kind)) --gLive[kind];
}

int fGetLiveGlObjects(int kind) { return fIsKind(kind) ? gLive[kind].load() : 0; }

}  // namespace MRV
