#pragma once
// Drives the real scenes headless from a scenario script, one command a line,
// and checks them. Exit status: 0 every expect held, 1 an expect failed or a
// wait-until ran out, 2 the script does not parse.

#include <functional>
#include <istream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/script/script_expr.hpp"
#include "engine/script/script_line.hpp"

namespace tombola::engine {

class Engine;

class ScenarioRunner {
  public:
    using Output = std::function<void(std::string_view)>;

    ScenarioRunner(Engine& engine, double frameDt, ScriptProbes probes = {});

    void setOutput(Output out) { out_ = std::move(out); }
    void setErrors(Output err) { err_ = std::move(err); }

    // Reads the whole script, checks that it parses, then runs it.
    int run(std::istream& in, std::string_view sourceName);

  private:
    struct Failure {};
    bool parseAll(std::istream& in);
    bool check(const ScriptLine& line, std::string& error) const;
    void execute(const ScriptLine& line);
    [[nodiscard]] std::string substitute(const std::string& source) const;
    void runFrames(long n);
    void runFor(double seconds);
    bool waitUntil(const ScriptCond& cond, double within);
    void fail(const ScriptLine& line, std::string_view message);
    Object* findObject(const ScriptLine& line, const std::string& name);

    Engine& engine_;
    double frameDt_;
    ScriptProbes probes_;
    ScriptEvaluator eval_;
    Output out_;
    Output err_;
    std::string source_;
    std::vector<ScriptLine> lines_;
    std::map<std::string, std::string, std::less<>> vars_;
    int status_ = 0;
};

}  // namespace tombola::engine
