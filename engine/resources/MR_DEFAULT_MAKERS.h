#pragma once

namespace MRV
{
    class cSoundMaker;
    class cTextureMaker;

    // The makers a new repository uses: adapters over the current renderer and
    // sound system. Null while that service is not part of the engine build, in
    // which case the repository answers texture and sound requests with null.
    cTextureMaker* fGetDefaultTextureMaker();
    cSoundMaker* fGetDefaultSoundMaker();
}
