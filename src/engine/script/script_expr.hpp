#pragma once
// Expressions and conditions of the scenario language, and their evaluation
// against the running engine.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/screen_metrics.hpp"
#include "engine/core/value.hpp"
#include "engine/script/script_line.hpp"

namespace tombola::engine {

class Engine;
class Object;

struct ScriptExpr {
    enum class Kind {
        Number,
        Text,
        Key,
        Field,
        Param,
        ObjectProp,
        CountTag,
        Played,
        Clip,
        TimeScale,
        Volume,
        Time,
        AtRest
    };
    Kind kind = Kind::Number;
    double number = 0;
    std::string a, b;  // operands (key name, Class.member, object, property...)
};

struct ScriptCond {
    ScriptExpr lhs;
    std::string op;
    ScriptExpr rhs;
};

// What the runner can see beyond the core engine; later layers fill these in.
struct ScriptProbes {
    std::function<std::optional<Value>(Object&, std::string_view prop)> objectProperty;
    std::function<std::optional<int>(std::string_view object)> played;
    std::function<std::optional<int>(std::string_view clip)> clip;
    std::function<std::optional<double>()> volume;
    std::function<bool(float x, float y)> touch;
    // Resizes the real window, where there is one; headless runs set the
    // engine's screen directly.
    std::function<void(const ScreenMetrics&)> resize;
    // The kind a key is stored with, where the game knows the key: true for a
    // float, false for an int; empty for a name it does not know.
    std::function<std::optional<bool>(std::string_view key)> keyIsFloat;
};

// Parses an expression from tokens[pos...]; advances pos. Empty on error.
std::optional<ScriptExpr> parseScriptExpr(const std::vector<ScriptToken>& t, size_t& pos,
                                          std::string& error);
std::optional<ScriptCond> parseScriptCond(const std::vector<ScriptToken>& t, size_t& pos,
                                          std::string& error);

class ScriptEvaluator {
  public:
    ScriptEvaluator(Engine& engine, const ScriptProbes& probes)
        : engine_(engine), probes_(probes) {}
    // nullopt when the thing named is absent.
    [[nodiscard]] std::optional<Value> eval(const ScriptExpr& e) const;
    // Evaluates both sides; `seen` gets "lhs OP rhs" with the values.
    [[nodiscard]] bool test(const ScriptCond& c, std::string* seen = nullptr) const;

  private:
    [[nodiscard]] std::optional<Value> objectProp(const std::string& object,
                                                  const std::string& prop) const;
    [[nodiscard]] std::optional<Value> field(const std::string& classMember) const;
    Engine& engine_;
    const ScriptProbes& probes_;
};

// Formats a colour as "r,g,b,a" with up to four decimals, trailing zeros dropped.
std::string formatScriptNumber(double v, int decimals = 4);

}  // namespace tombola::engine
