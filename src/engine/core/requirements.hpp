#pragma once
// The references a component cannot work without. A component names them in
// Component::requiredReferences(); once a scene is built the engine reports
// every one left empty, by class, field and object, so a forgotten wire is
// an error at load and not a feature that quietly does nothing.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.hpp"

namespace tombola::engine {

class Requirements {
  public:
    template <class T>
    void need(std::string_view field, const Ref<T>& ref) {
        if (!ref) missing_.emplace_back(field);
    }
    template <class T>
    void need(std::string_view field, const T* target) {
        if (!target) missing_.emplace_back(field);
    }

    // A row of references, each reported by its place: "field[3]".
    template <class T, std::size_t N>
    void need(std::string_view field, const std::array<Ref<T>, N>& refs) {
        for (std::size_t i = 0; i < N; ++i)
            if (!refs[i]) missing_.push_back(std::string(field) + "[" + std::to_string(i) + "]");
    }

    [[nodiscard]] const std::vector<std::string>& missing() const { return missing_; }

  private:
    std::vector<std::string> missing_;
};

}  // namespace tombola::engine
