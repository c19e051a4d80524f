#pragma once
// Class-wide fields and operations (state that survives a scene load, such as
// the bowl's draw count), reachable by class name from scripts.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/reflection.hpp"

namespace tombola::engine {

class ClassRegistry {
  public:
    using Describe = std::function<void(Reflection&)>;

    void add(std::string_view className, Describe describe) {
        describers_[std::string(className)] = std::move(describe);
    }
    // Fills `out` with the class-wide members; false if the class has none.
    bool describe(std::string_view className, Reflection& out) const {
        auto it = describers_.find(className);
        if (it == describers_.end()) return false;
        it->second(out);
        return true;
    }

  private:
    std::map<std::string, Describe, std::less<>> describers_;
};

}  // namespace tombola::engine
