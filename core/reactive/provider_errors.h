#pragma once

// Helpers shared by providers, consumers and selectors.

#include <stdexcept>
#include <string>
#include <typeinfo>

namespace tavrix {

// A value that is not a change notifier but has to be disposed with the
// provider that owns it.
class IDisposable {
 public:
  virtual ~IDisposable() = default;
  virtual void dispose() = 0;
};

// A look-up found no provider of the requested type.
class ProviderNotFoundException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Raised by a selector given shouldRebuild over a value that cannot notify.
class ObjectNotChangeNotifierException : public std::exception {
 public:
  const char* what() const noexcept override { return "ObjectNotChangeNotifierException"; }
};
// The same for a selector over two values of which neither can notify.
class ObjectNotChangeNotifierException2 : public std::exception {
 public:
  const char* what() const noexcept override { return "ObjectNotChangeNotifierException2"; }
};

// The readable name of a type, without the namespaces of the system:
// "ZQUserInfoModel", "std::optional<int>".
std::string providerTypeName(const std::type_info& type);

template <class T>
std::string providerTypeName() {
  return providerTypeName(typeid(T));
}

}  // namespace tavrix
