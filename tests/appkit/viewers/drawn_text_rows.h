#pragma once

// The rows of the plain-text bodies drawn under an element, as the tests of
// the text viewer read what it shows.

#include <functional>
#include <string>
#include <vector>

#include "appkit/viewers/zq_text_models.h"
#include "engine/view/element.h"

namespace tavrix::testing {

inline std::vector<std::string> drawnTextRows(engine::view::Element* root) {
  std::vector<std::string> out;
  std::function<void(engine::view::Element&)> visit = [&](engine::view::Element& e) {
    if (const auto* v = dynamic_cast<const ZQTextLinesView*>(&e.view()); v && v->params.lines) {
      for (std::size_t i = 0; i < v->params.lines->rowCount(); ++i) out.emplace_back(v->params.lines->row(i));
    }
    e.visitChildren(visit);
  };
  if (root) visit(*root);
  return out;
}

}  // namespace tavrix::testing
