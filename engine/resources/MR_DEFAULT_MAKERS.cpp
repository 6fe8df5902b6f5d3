#include "engine/resources/MR_DEFAULT_MAKERS.h"

#include "engine/resources/MC_RENDERER_TEXTURE_MAKER.h"

namespace MRV
{
    cTextureMaker* fGetDefaultTextureMaker()
    {
        static MC_RENDERER_TEXTURE_MAKER maker;
        return &maker;
    }

    // Seam: the sound system plugs its adapter in here.
    cSoundMaker* fGetDefaultSoundMaker()
    {
        return nullptr;
    }
}
