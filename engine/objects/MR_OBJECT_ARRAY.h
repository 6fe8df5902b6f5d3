#pragma once

#include <vector>

#include "engine/objects/MC_BASE.h"

namespace MRV {

// Helpers over a plain array of message-driven objects. The array is the
// caller's; objects that finish during fUpdateArray are deleted. A null array
// does nothing.

// Sends the update message to each object in index order; an object answering
// -113 is deleted and erased. No filter, no stop, no sorting.
void fUpdateArray(std::vector<MC_BASE*>* objects);

// Sends `code` to each object; the answers are ignored.
void fBroadcastArray(std::vector<MC_BASE*>* objects, int code);

// Sends code 4 to each object.
void fBroadcastArrayCode4(std::vector<MC_BASE*>* objects);

}  // namespace MRV
