#include "engine/resources/MR_DEFAULT_MAKERS.h"

namespace MRV
{
    // Seam: the renderer and the sound system plug their adapters in here.
    cTextureMaker* fGetDefaultTextureMaker()
    {
        return nullptr;
    }

    cSoundMaker* fGetDefaultSoundMaker()
    {
        return nullptr;
    }
}
