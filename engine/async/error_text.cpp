/*
 * Rethrows the held exception to learn its type, since an exception_ptr cannot be inspected
 * directly, and turns what it catches into text.
 */
#include "engine/async/error_text.h"

namespace engine::async {

std::string errorText(std::exception_ptr error) {
  if (!error) return {};
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what()[0] != '\0' ? e.what() : "unknown error";
  } catch (const std::string& text) {
    return text;
  } catch (const char* text) {
    return text;
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace engine::async
