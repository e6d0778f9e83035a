#pragma once

#include <stdexcept>
#include <string>

namespace tavrix {

// A value of the wrong kind was met where one kind is required.
class TypeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A text does not have the form that its reader requires.
class FormatException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An argument is not one of the values that the operation accepts.
class ArgumentError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// An index or position lies outside its container.
class RangeError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

// The JSON writer met a value that it cannot write.
class JsonUnsupportedObjectError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace tavrix
