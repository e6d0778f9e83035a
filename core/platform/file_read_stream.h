#pragma once

#include <cstddef>
#include <string>

#include "core/platform/zq_platform_file.h"

namespace tavrix {

// A stream of the file's content from its start, in chunks of at most
// chunkSize bytes, one chunk per turn of the loop. Nothing is opened or read
// until someone listens; each listener reads the file afresh. Pausing stops
// the reading; a file that cannot be opened or read gives one error (a
// std::system_error) and then the end of the stream.
ByteStream readFileInChunks(std::string path, std::size_t chunkSize = 64 * 1024);

}  // namespace tavrix
