#pragma once
// What a component shows of itself to scripts and scene bindings: named
// fields that can be read (and usually written) and named operations.

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/value.hpp"

namespace tombola::engine {

using Args = std::vector<Value>;

class Reflection {
  public:
    struct Field {
        std::string name;
        std::function<Value()> get;
        std::function<void(const Value&)> set;  // empty for read-only fields
    };
    struct Operation {
        std::string name;
        std::function<void(const Args&)> call;
    };

    void field(std::string_view name, int& v) {
        add(
            name, [&v] { return Value(v); }, [&v](const Value& x) { v = x.asInt(); });
    }
    void field(std::string_view name, float& v) {
        add(
            name, [&v] { return Value(v); }, [&v](const Value& x) { v = x.asFloat(); });
    }
    void field(std::string_view name, bool& v) {
        add(
            name, [&v] { return Value(v); }, [&v](const Value& x) { v = x.number() != 0; });
    }
    void field(std::string_view name, std::string& v) {
        add(
            name, [&v] { return Value(v); }, [&v](const Value& x) { v = x.toString(); });
    }
    // A field holding a named code (an enum over int) reads and writes as its number.
    template <class Code>
    requires std::is_enum_v<Code> && std::is_same_v < std::underlying_type_t<Code>,
    int > void field(std::string_view name, Code& v) {
        add(
            name, [&v] { return Value(static_cast<int>(v)); },
            [&v](const Value& x) { v = static_cast<Code>(x.asInt()); });
    }
    void readOnly(std::string_view name, std::function<Value()> get) {
        add(name, std::move(get), {});
    }

    // An operation without arguments, or one that takes the script's arguments.
    void op(std::string_view name, std::function<void()> fn) {
        operations_.push_back({std::string(name), [fn = std::move(fn)](const Args&) { fn(); }});
    }
    void opArgs(std::string_view name, std::function<void(const Args&)> fn) {
        operations_.push_back({std::string(name), std::move(fn)});
    }

    [[nodiscard]] const Field* findField(std::string_view name) const {
        for (auto& f : fields_)
            if (f.name == name) return &f;
        return nullptr;
    }
    [[nodiscard]] const Operation* findOperation(std::string_view name) const {
        for (auto& o : operations_)
            if (o.name == name) return &o;
        return nullptr;
    }

  private:
    void add(std::string_view name, std::function<Value()> get,
             std::function<void(const Value&)> set) {
        fields_.push_back({std::string(name), std::move(get), std::move(set)});
    }
    std::vector<Field> fields_;
    std::vector<Operation> operations_;
};

}  // namespace tombola::engine
