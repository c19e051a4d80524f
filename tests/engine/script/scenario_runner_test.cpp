// The scenario language: parsing, exit status, failure messages, variables
// and the checks it can make on the "prueba" scene.

#include "engine/script/scenario_runner.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/store/settings_store.hpp"
#include "scenes/scene_registry.hpp"

namespace tombola::test {
namespace {

using namespace engine;

// What a script left behind. The status is 0 when all went well, 1 when a line failed while
// running and 2 when the text did not parse.
struct ScriptRun {
    int status;
    std::string out;
    std::string err;
};

// Runs a script on a new engine with an in-memory store, so no test sees another's keys or scenes.
// The name t.scn goes in front of each reported line number, which is how the tests find the line
// that failed.
ScriptRun runScript(const std::string& text) {
    // Declared before the engine, which is given a reference to it, so it is destroyed after the
    // engine.
    auto store = SettingsStore::openInMemory([](std::string_view) {});
    Engine eng(*store, 1);
    scenes::registerScenes(eng);
    ScenarioRunner runner(eng, 1.0 / 60.0);
    ScriptRun r{};
    // Messages arrive without a line end. One is added to each here, so the expected texts below
    // end in a line break.
    runner.setOutput([&](std::string_view s) { r.out += std::string(s) + "\n"; });
    runner.setErrors([&](std::string_view s) { r.err += std::string(s) + "\n"; });
    std::istringstream in(text);
    r.status = runner.run(in, "t.scn");
    return r;
}

TEST(ScenarioRunnerTest, ParseErrorsExitTwoNamingTheLineAndRunNothing) {
    struct Case {
        const char* line;
        const char* message;
    };
    // Several numbers sit just outside a limit: a day is 86400 s, so waiting 90000 is too long;
    // -2147483649 is one below the smallest 32-bit integer; 1e39 is above the largest float, about
    // 3.4e38.
    const Case cases[] = {
        {"jump 3", "unknown command"},
        {"expect key A = 1", "unknown comparison"},
        {"expect object x colour == 1", "unknown object property"},
        {"print \"unclosed", "unclosed quote"},
        {"frames many", "whole number"},
        {"key A 1", "key NAME = VALUE"},
        {"wait-until time > 1 within", "within SECONDS"},
        {"call NoDot", "Class.Operation"},
        // Values out of their range are parse errors too, not silently changed.
        {"frames 1e20", "frames needs a whole number"},
        {"frames 99999999999999999999", "frames needs a whole number"},
        {"frames -1", "frames needs a whole number"},
        {"wait 1e300", "wait needs seconds"},
        {"wait 90000", "wait needs seconds"},
        {"wait nan", "wait needs seconds"},
        {"wait-until time > 1 within 1e9", "at most a day"},
        {"key X = 0x20", "32 bits"},
        {"key X = 3000000000", "32 bits"},
        {"key X = -2147483649", "32 bits"},
        {"key X = 1e39", "a float holds"},
        {"key X = inf", "32 bits"},
        {"seed 1.5", "seed needs a whole number"},
        {"slide s 1e40", "slide needs a number"},
        {"touch 1e300 2", "touch needs X Y"},
    };
    for (const Case& c : cases) {
        // The bad line is always the third, after two good ones. If the runner worked line by
        // line, the print would have written its 1 before the error was found; the empty output
        // shows that the whole text is parsed first.
        ScriptRun r = runScript(std::string("load prueba\nprint 1\n") + c.line + "\n");
        EXPECT_EQ(r.status, 2) << c.line;
        EXPECT_NE(r.err.find("t.scn:3:"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << "nothing runs when a line does not parse";
    }
}

// The edges of the values a script may give: each is taken exactly.
TEST(ScenarioRunnerTest, ValuesAtTheirLimitsAreTakenExactly) {
    // A and B are the two ends of the 32-bit range. C shows that an exponent is fine when the
    // result is whole, 2.5e3 being 2500, and D that a plus sign is accepted and not printed back.
    ScriptRun r = runScript(
        "key A = 2147483647\nkey B = -2147483648\nkey C = 2.5e3\nkey D = +7\n"
        "print key A\nprint key B\nprint key C\nprint key D\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "2147483647\n-2147483648\n2500\n7\n") << r.err;
}

// A variable's value goes into its line, and the line as it then reads is
// checked as any other: a value that breaks it is an error naming the line,
// never a crash and never a different command.
TEST(ScenarioRunnerTest, ALineIsCheckedAgainOnceItsVariablesArePutIn) {
    // A let line, the line that uses its variable, and a part of the expected message.
    struct Case {
        const char* let;
        const char* use;
        const char* message;
    };
    // An empty value leaves the key without a name, and "a b" turns one name into two words. The
    // last two put in values that would be refused if they were written out in the line.
    const Case cases[] = {
        {"let k \"\"", "key $k = 1", "key NAME = VALUE"},
        {"let k \"a b\"", "key $k = 1", "key NAME = VALUE"},
        {"let v \"0x20\"", "key A = $v", "32 bits"},
        {"let n \"1e20\"", "frames $n", "frames needs a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.use);
        ScriptRun r = runScript(std::string("print \"before\"\n") + c.let + "\n" + c.use +
                                "\nprint \"after\"\nprint key a\n");
        // Status 1 and not 2: the line parses while it still holds the variable, and breaks only
        // when it is run.
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.err.find("t.scn:3:"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "before\nafter\n0\n") << "the line did nothing; the script went on";
    }
}

TEST(ScenarioRunnerTest, FailedExpectReportsLineAndValuesAndTheScriptGoesOn) {
    ScriptRun r = runScript(
        "load prueba\n"
        "press boton\n"
        "expect field Contador.pulsaciones == 2\n"
        "print field Contador.pulsaciones\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("t.scn:3:"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("saw 1 == 2"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "1\n") << "the script went on after the failure";
}

TEST(ScenarioRunnerTest, WaitUntilRunsOutAfterItsGameTime) {
    ScriptRun r =
        runScript("load prueba\nwait-until field Contador.pulsaciones == 1 within 2\nprint time\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("t.scn:2: wait-until ran out"), std::string::npos) << r.err;
    // Nothing presses the button, so the wait uses up its 2 s of game time. The clock is expected
    // about one frame of 1/60 s beyond that, and the tolerance is a little over a frame.
    EXPECT_NEAR(std::stod(r.out), 2.0 + 1.0 / 60.0, 0.02);
}

TEST(ScenarioRunnerTest, AbsentThingsMakeEveryComparisonFalseExceptExistsZero) {
    ScriptRun r = runScript(
        "load prueba\n"
        "expect object nada exists == 0\n"
        "expect key NuncaEscrita == 0\n"
        "expect object nada x != 1\n"
        "expect field Contador.nada == 0\n"
        "expect field Nadie.nada != 0\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.find("t.scn:2:"), std::string::npos);
    EXPECT_EQ(r.err.find("t.scn:3:"), std::string::npos) << "an unwritten key reads 0";
    EXPECT_NE(r.err.find("t.scn:4:"), std::string::npos);
    EXPECT_NE(r.err.find("t.scn:5:"), std::string::npos);
    EXPECT_NE(r.err.find("t.scn:6:"), std::string::npos);
}

TEST(ScenarioRunnerTest, DrivesControlsSequencesKeysAndVariables) {
    // One long script, each part building on the state left by the one before. The keys are set
    // before the load. Contar reaches 2 of its 3 steps in a second, and the count must still be 2
    // a second after Cancelar, so the third step was stopped. The variable p keeps the number of
    // presses across Recargar, which sets pulsaciones back to 0 but leaves total.
    ScriptRun r = runScript(
        "seed 3\n"
        "key SaveVelocidad = 2.5\n"
        "key SaveIdioma = 2\n"
        "load prueba\n"
        "expect key SaveVelocidad == 2.5\n"
        "expect key SaveIdioma == 2\n"
        "press botonApagado\n"
        "expect field Contador.pulsaciones == 0\n"
        "press boton\n"
        "expect object texContador text == \"1\"\n"
        "expect object texContador color == \"0,1,0,1\"\n"
        "call Contador.Contar 3 0.5\n"
        "wait 1\n"
        "expect field Contador.pasos == 2\n"
        "call Contador.Cancelar\n"
        "wait 1\n"
        "expect field Contador.pasos == 2\n"
        "hold mantener\n"
        "expect field Contador.sostenido == 1\n"
        "release mantener\n"
        "expect field Contador.sostenido == 0\n"
        "slide deslizador 9\n"
        "expect field Contador.deslizador == 3\n"
        "expect object \"cubo/hijo\" y == 3\n"
        "expect object cubo children == 1\n"
        "expect count tag bola == 2\n"
        "let p field Contador.pulsaciones\n"
        "expect field Contador.total == $p\n"
        "call Contador.Recargar\n"
        "frames 1\n"
        "expect field Contador.pulsaciones == 0\n"
        "expect field Contador.total == $p\n"
        "print \"a b\\nc\"\n");
    // A failed expect would make the status 1, so this check covers all the lines above; the error
    // text names those that failed.
    EXPECT_EQ(r.status, 0) << r.err;
    // The script's own \n inside quotes is printed as a line break, and the space in the quoted
    // text is kept.
    EXPECT_EQ(r.out, "a b\nc\n");
}

TEST(ScenarioRunnerTest, LoadOfAnUnknownSceneFails) {
    ScriptRun r = runScript("load nowhere\n");
    // The line is well formed, so this is a failure while running, 1, and not a parse error, 2.
    EXPECT_EQ(r.status, 1);
}

}  // namespace
}  // namespace tombola::test
