/*
 * Returns a string literal, so the pointer stays valid throughout the process.
 */
#include "engine/engine_version.h"

namespace engine {

const char* engineVersion() { return "0.1.0"; }

}  // namespace engine
