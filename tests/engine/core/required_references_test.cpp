// A component's required references: a scene built without one of them
// reports it by class, field and object, and only the empty ones.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine_fixture.hpp"

namespace tombola::test {
namespace {

using namespace engine;

// Checks how a scene reports references its components need but do not have. Lamp names two of its
// three fields as required, the fixture collects error lines from the log while a scene is built,
// and the tests compare these lines and the scene's own list with what was left unset.
class Lamp : public Component {
    TOMBOLA_COMPONENT(Lamp)
  public:
    Ref<Object> bulb;
    Ref<Object> shade;  // optional
    const int* wattage = nullptr;

    void requiredReferences(Requirements& r) const override {
        r.need("bulb", bulb);
        r.need("wattage", wattage);
    }
};

class RequiredReferences : public ::testing::Test {
  protected:
    void SetUp() override {
        // The sink captures this fixture, so the earlier one is kept and put back in TearDown;
        // otherwise later log lines would reach a destroyed object.
        previous_ = Log::setSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors_.emplace_back(line);
        });
    }
    void TearDown() override { Log::setSink(std::move(previous_)); }

    EngineFixture f_;
    std::vector<std::string> errors_;
    Log::Sink previous_;
};

TEST_F(RequiredReferences, AnUnsetOneIsAnErrorNamingTheComponentFieldAndObject) {
    Scene& s = f_.load([](Scene& scene) { scene.create("hall").add<Lamp>(); });
    const std::vector<std::string> expected{"Lamp.bulb (object \"hall\")",
                                            "Lamp.wattage (object \"hall\")"};
    EXPECT_EQ(s.missingReferences(), expected);
    // One line for each empty required field; shade is unset too but was never passed to need, so
    // it adds none.
    ASSERT_EQ(errors_.size(), 2u);
    EXPECT_EQ(errors_[0], "scene \"t\": Lamp.bulb (object \"hall\") is required and not set");
}

TEST_F(RequiredReferences, WiredOnesAndOptionalOnesAreNotReported) {
    static const int kWatts = 40;
    Scene& s = f_.load([](Scene& scene) {
        Object& hall = scene.create("hall");
        Lamp& lamp = hall.add<Lamp>();
        lamp.bulb = &scene.create("bulb", &hall);
        lamp.wattage = &kWatts;
    });
    EXPECT_TRUE(s.missingReferences().empty());
    EXPECT_TRUE(errors_.empty());
}

TEST_F(RequiredReferences, AReferenceWhoseTargetIsGoneCountsAsMissing) {
    Scene& s = f_.load([](Scene& scene) {
        Object& hall = scene.create("hall");
        // Static because the lamp keeps the address after this build function has returned.
        static const int kWatts = 40;
        Lamp& lamp = hall.add<Lamp>();
        lamp.bulb = &scene.create("bulb");
        lamp.wattage = &kWatts;
    });
    s.destroy(*s.find("bulb"));
    // Destruction waits for the end of a frame, so the handle empties only after this one. The
    // wattage pointer is still set, which leaves bulb alone in the list.
    f_.frames(1);
    EXPECT_EQ(s.missingReferences(), std::vector<std::string>{"Lamp.bulb (object \"hall\")"});
}

}  // namespace
}  // namespace tombola::test
