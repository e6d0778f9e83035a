#pragma once

// A column one form entry wide: left padding, label, between padding, data
// and right padding of the form-field metrics that the gallery provides,
// built anew whenever they notify.

#include <functional>

#include "engine/view/view.h"

namespace tavrix {

class ZQFormFieldModel;

// The width of one entry of the metrics.
double entryWidth(const ZQFormFieldModel& metrics);
engine::view::ViewPtr entryColumn(std::function<engine::view::ViewPtr(engine::view::BuildContext&)> content);

}  // namespace tavrix
