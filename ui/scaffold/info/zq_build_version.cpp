/*
 * Picks the year out of a build text and shows the whole text centred.
 */
#include "ui/scaffold/info/zq_build_version.h"

#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"

namespace tavrix {

std::string ZQBuildVersion::buildYear() const {
  auto start = text.find(' ');
  if (start == std::string::npos) return "";
  ++start;
  auto end = text.find_first_of(" -", start);
  // With no blank or dash after the year, the rest of the text is taken.
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

engine::view::ViewPtr ZQBuildVersion::build(engine::view::BuildContext&) const {
  return engine::view::Center(engine::view::Text(text));
}

}  // namespace tavrix
