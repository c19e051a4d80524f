// The aids around the drum: a stray ball is put back into the drum, and a
// ball knocks only against the turning drum, never against another ball.

#include <cmath>

#include "drum/audio_bola.hpp"
#include "drum/recupera_bola.hpp"
#include "juego_fixture.hpp"

namespace tombola::test {
namespace {

using engine::Object;
using engine::RigidBody;
using engine::Vec3;

// The cage's radius and the exit neck below it.
constexpr float kDrumReach = 3.75f + 1.5f;

float length(Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

class DrumAids : public JuegoFixture {
  protected:
    void SetUp() override {
        setInt(keys::SaveNumeroBolas, 1);
        load();
        emptyDrum();
    }
    // A loose ball like those of the ball sets.
    Object& looseBall(const std::string& name, Vec3 at, const char* tag = "bola") {
        Object& b = scene().create(name);
        b.setTag(tag);
        b.setPosition(at);
        b.add<RigidBody>(45.0f);
        b.add<engine::Collider>(engine::ShapeDesc::sphere(0.5f));
        b.add<engine::SoundSource>(scenes::SoundEffects::get().knock, 0.5f);
        b.add<AudioBola>();
        return b;
    }
    Vec3 inFrame(Vec3 local) { return get("soporteBombo").transformPoint(local); }
    // Balls put back by any of the catch volumes.
    int returned() {
        int n = 0;
        for (int i = 0; i < 5; ++i)
            n += get("recuperaBola" + std::to_string(i)).get<RecuperaBola>()->recuperadas;
        return n;
    }
};

TEST_F(DrumAids, StrayBallReappearsInsideTheDrumWithNoSpeed) {
    Object& stray = looseBall("bolaFuera", inFrame({-10, -10, -10}));
    const Vec3 back = get("bomboCentro").position();
    ASSERT_TRUE(runUntil([&] { return returned() == 1; }, 3.0)) << "no catch volume took the ball";
    EXPECT_LT(length(stray.position() - back), 1e-3f);
    auto* rb = stray.get<RigidBody>();
    EXPECT_LT(length(rb->velocity()), 1e-3f);
    EXPECT_LT(length(rb->angularVelocity()), 1e-3f);
    EXPECT_FALSE(rb->isKinematic());
    // It falls inside the drum (a standing drum lets it on into the exit neck)
    // and stays there.
    simulate(2.0);
    EXPECT_LT(length(stray.position() - get("bombo").position()), kDrumReach);
    EXPECT_EQ(returned(), 1);
}

TEST_F(DrumAids, DrawnBallIsNotTakenBack) {
    Object& drawn = looseBall("bolaSacada", inFrame({-10, -10, -10}), "bolaToque");
    simulate(2.0);
    EXPECT_EQ(returned(), 0);
    EXPECT_LT(get("soporteBombo").inverseTransformPoint(drawn.position()).y, -11.0f);
}

struct KnockCase {
    const char* label;
    bool turning;
    int saveAudio;
    bool knocks;
};
void PrintTo(const KnockCase& c, std::ostream* os) { *os << c.label; }

class WallKnock : public DrumAids, public ::testing::WithParamInterface<KnockCase> {};

TEST_P(WallKnock, SoundsOnlyAgainstTheTurningDrumWithSoundOn) {
    const KnockCase& c = GetParam();
    setInt(keys::SaveAudio, c.saveAudio);
    if (c.turning) bombo().ActivarBombo();
    // Dropped from the return point onto the drum's inside.
    Object& b = looseBall("bolaGolpe", get("bomboCentro").position());
    simulate(1.5);
    ASSERT_LT(length(b.position() - get("bombo").position()), kDrumReach);
    if (c.knocks)
        EXPECT_GE(plays("bolaGolpe"), 1u);
    else
        EXPECT_EQ(plays("bolaGolpe"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Drum, WallKnock,
                         ::testing::Values(KnockCase{"turning", true, 0, true},
                                           KnockCase{"standing", false, 0, false},
                                           KnockCase{"turningSoundOff", true, 1, false}),
                         ByLabel{});

TEST_F(DrumAids, BallOnBallIsSilentEvenWhileTheDrumTurns) {
    bombo().ActivarBombo();
    // High above everything, one ball thrown at the other.
    Object& a = looseBall("bolaA", inFrame({0, 40, 0}));
    Object& b = looseBall("bolaB", inFrame({1.3f, 40, 0}));
    frame();
    a.get<RigidBody>()->setVelocity(get("soporteBombo").rotation().rotate({6, 0, 0}));
    simulate(0.5);
    const Vec3 kick =
        get("soporteBombo").rotation().conjugate().rotate(b.get<RigidBody>()->velocity());
    ASSERT_GT(kick.x, 1.0f) << "the balls never met";
    EXPECT_EQ(plays("bolaA"), 0u);
    EXPECT_EQ(plays("bolaB"), 0u);
}

}  // namespace
}  // namespace tombola::test
