/*
 * Supplies the one archive password shared by game and packer.
 */
#include "engine/resources/MR_ARCHIVE_PASSWORD.h"

namespace MRV {
const char* fGetArchivePassword() { return "Picross#Quilt-2026"; }
}  // namespace MRV
