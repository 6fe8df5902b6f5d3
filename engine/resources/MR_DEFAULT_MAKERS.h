#pragma once

namespace MRV {
class cSoundMaker;
class cTextureMaker;

// The makers a new repository uses: adapters over the current renderer and
// sound system. A null maker makes the repository answer that kind's
// requests with null.
cTextureMaker* fGetDefaultTextureMaker();
cSoundMaker* fGetDefaultSoundMaker();
}  // namespace MRV
