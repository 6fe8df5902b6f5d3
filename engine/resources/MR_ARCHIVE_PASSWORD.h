#pragma once

namespace MRV {
// The password of the game's protected ZIP archives. This is the one place
// the value lives: the game passes it when it registers its archives and the
// archive tool encrypts with it. Never print or log it. (ZipCrypto is an
// obfuscation of the data files, not a protection of secrets.)
const char* fGetArchivePassword();
}  // namespace MRV
