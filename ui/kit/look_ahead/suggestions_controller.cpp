/*
 * Holds the two parts of the suggestions controller that need no template parameter: the printable
 * name of a focus state, and the exception for a context with no controller above it.
 */
#include "ui/kit/look_ahead/suggestions_controller.h"

#include <stdexcept>

#include "engine/view/diagnostics.h"

namespace tavrix {

std::string toString(SuggestionsFocusState state) {
  return state == SuggestionsFocusState::field ? "SuggestionsFocusState.field" : "SuggestionsFocusState.blur";
}

namespace detail {

// Ends in a throw on every call, so of() can return its pointer without a second check.
void throwNoSuggestionsController(engine::view::BuildContext& context) {
  throw std::logic_error(
      "No SuggestionsController found in the context. "
      "SuggestionsControllers are only available inside SuggestionsBox widgets.\n"
      "Are you inside a SuggestionsBox?\n"
      "The context used was:\n  " +
      engine::view::readableTypeName(typeid(context.view())));
}

}  // namespace detail
}  // namespace tavrix
