#pragma once
// A loosely typed value used where scripts and scene bindings talk to
// components by name: a number or a text.

#include <cmath>
#include <string>
#include <variant>

namespace tombola::engine {

class Value {
  public:
    Value() : v_(0.0) {}
    Value(double d) : v_(d) {}                      // NOLINT
    Value(int i) : v_(static_cast<double>(i)) {}    // NOLINT
    Value(float f) : v_(static_cast<double>(f)) {}  // NOLINT
    Value(bool b) : v_(b ? 1.0 : 0.0) {}            // NOLINT
    Value(std::string s) : v_(std::move(s)) {}      // NOLINT
    Value(const char* s) : v_(std::string(s)) {}    // NOLINT

    [[nodiscard]] bool isNumber() const { return std::holds_alternative<double>(v_); }
    [[nodiscard]] bool isText() const { return !isNumber(); }
    [[nodiscard]] double number() const { return isNumber() ? std::get<double>(v_) : 0.0; }
    [[nodiscard]] int asInt() const { return static_cast<int>(std::lround(number())); }
    [[nodiscard]] float asFloat() const { return static_cast<float>(number()); }
    [[nodiscard]] const std::string& text() const {
        static const std::string empty;
        return isText() ? std::get<std::string>(v_) : empty;
    }
    // Integers print without a decimal point; other numbers with up to 6 digits.
    [[nodiscard]] std::string toString() const;

  private:
    std::variant<double, std::string> v_;
};

}  // namespace tombola::engine
