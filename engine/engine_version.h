#pragma once

namespace engine {

// Version of the engine layers, shown in the about page's licence list.
const char* engineVersion();

}  // namespace engine
