#pragma once

// The six built-in colour books, each built at its first read and kept for
// the life of the process. Read them through aCOLORS (colours/colors/colors.h).

#include "colours/vo/color_table.h"

namespace tavrix {

const ColorTable& p_named();
const ColorTable& p_guide_coated();
const ColorTable& p_guide_uncoated();
const ColorTable& p_cmyk_coated();
const ColorTable& p_cmyk_uncoated();
const ColorTable& p_ral();

}  // namespace tavrix
