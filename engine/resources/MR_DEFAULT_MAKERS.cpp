#include "engine/resources/MR_DEFAULT_MAKERS.h"

#include "engine/sound/MC_SOUND_MAKER.h"

namespace MRV
{
    // Seam: the renderer and the sound system plug their adapters in here.
    cTextureMaker* fGetDefaultTextureMaker()
    {
        return nullptr;
    }

    cSoundMaker* fGetDefaultSoundMaker()
    {
        return fGetSoundSystemMaker();
    }
}
