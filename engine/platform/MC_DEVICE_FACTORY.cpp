/*
 * Holds one maker function, the OpenGL one until another is installed; fCreate calls whichever is
 * current, and installing null restores the OpenGL one.
 */
#include "engine/platform/MC_DEVICE_FACTORY.h"

#include "engine/platform/MC_GL_DEVICE_FACTORY.h"

namespace MRV {

namespace {
MC_DEVICE_FACTORY* fMakeGlFactory() { return new MC_GL_DEVICE_FACTORY(); }
MC_DEVICE_FACTORY::MAKER gMaker = fMakeGlFactory;
}  // namespace

MC_DEVICE_FACTORY* MC_DEVICE_FACTORY::fCreate() { return gMaker ? gMaker() : nullptr; }

void MC_DEVICE_FACTORY::fSetMaker(MAKER maker) { gMaker = maker ? maker : fMakeGlFactory; }

}  // namespace MRV
