#pragma once

// NotImplementedException lives with the other shared small types.
#include "core/types/not_implemented_exception.h"
