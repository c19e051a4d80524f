// The bowl and the carrier: counting, stray bodies, the phases a touch may
// not interrupt, the board trip's length, the tap trip, end of game by counts,
// and the picture set of the board lights.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "draw_helpers.hpp"
#include "engine/bodies/collider.hpp"
#include "engine/bodies/rigid_body.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace tombola::test {
namespace {

using namespace engine;

// Each test gets a newly loaded game; the parameterised suites below derive from this fixture to
// share that start.
class Bowl : public ::testing::Test {
  protected:
    // The ball set is stored before load() so that the scene is built with it. A fatal ASSERT
    // inside load() only leaves load(), so the macro is needed to stop here before null pointers
    // are used.
    void SetUp() override {
        g.f.key(std::string(keys::SaveNumeroBolas), 1);
        ASSERT_NO_FATAL_FAILURE(g.load());
    }
    DrawGame g;
};

// Three collisions arrive but only the first counts: the repeat of 7 and the later 8 must leave
// the count, the stored keys and the marker at one ball.
TEST_F(Bowl, ABouncingBallIsCountedOnce) {
    ASSERT_NO_FATAL_FAILURE(g.land(7));
    ASSERT_NO_FATAL_FAILURE(g.land(7));
    ASSERT_NO_FATAL_FAILURE(g.land(8));  // a second ball out with the first
    EXPECT_EQ(Cuenco::cuentaBolas, 1);
    // It is not lost: back into the drum, still a ball in play.
    EXPECT_EQ(g.ball(8)->tag(), "bola");
    EXPECT_NEAR(distance(g.ball(8)->position(), g.f.find("bomboCentro")->position()), 0.0f, 1e-3);
    EXPECT_EQ(g.cuenco->moverOn, CarrierPhase::Landed);
    EXPECT_EQ(g.cuenco->nombreLuz, "7");
    EXPECT_EQ(g.f.store().getInt(std::string(keys::ContinuaNumeroBolas)), 1);
    EXPECT_EQ(g.f.store().getInt(std::string(keys::ContinuaUltima)), 7);
    EXPECT_EQ(g.f.store().getInt(std::string(keys::SaveBtnContinua)), 1);
    EXPECT_EQ(g.f.store().getInt(keys::ContinuaNumero(7)), 1);
    EXPECT_EQ(g.f.store().getInt(keys::ContinuaNumero(8)), 0);
    EXPECT_EQ(g.cuenco->texMarcador->content, "1");
    EXPECT_EQ(g.ball(7)->tag(), "bolaToque");
    // The hand-off comes 3 s after the call, not before.
    g.f.simulate(2.9);
    EXPECT_EQ(g.cuenco->moverOn, CarrierPhase::Landed);
    // After 2.9 s of waiting this allows 0.3 s more, so the hand-off must fall between 2.9 and 3.2
    // s.
    ASSERT_TRUE(g.runToPhase(CarrierPhase::ToFirstBend, 0.3));
    ASSERT_TRUE(g.cuenco->objetivo);
    // Board cells have two-digit names, so ball "7" heads for cell "07".
    EXPECT_EQ(g.cuenco->objetivo->name(), "07");
}

// Calls the collision directly instead of through land(), so bolaDentro stays 0 and the ball
// counts as one that never passed the drum's exit.
TEST_F(Bowl, AStrayBodyGoesBackIntoTheDrum) {
    Object* b = g.ball(7);
    ASSERT_NE(b, nullptr);
    Object* centre = g.f.find("bomboCentro");
    ASSERT_NE(centre, nullptr);
    ASSERT_EQ(g.bombo->bolaDentro, 0);
    // The offset and the velocity below start away from zero, so the later checks can tell a real
    // reset from a ball that was never moved.
    b->setPosition(centre->position() + Vec3{5, -30, 2});
    auto* rb = b->get<RigidBody>();
    ASSERT_NE(rb, nullptr);
    rb->setVelocity({0, -4, 1});
    g.cuenco->OnCollisionEnter(*b);
    EXPECT_LT(dist(b->position(), centre->position()), 1e-3f);
    EXPECT_LT(rb->velocity().length(), 1e-6f);
    EXPECT_FALSE(rb->isKinematic());
    EXPECT_EQ(Cuenco::cuentaBolas, 0);
    EXPECT_EQ(g.cuenco->moverOn, CarrierPhase::Idle);
    EXPECT_EQ(g.f.store().getInt(keys::ContinuaNumero(7)), 0);
    EXPECT_EQ(b->tag(), "bola");
}

TEST_F(Bowl, ATouchOnATravellingBallDoesNothing) {
    ASSERT_NO_FATAL_FAILURE(g.land(7));
    std::set<CarrierPhase> touched;
    // Touches the ball on every frame until it rests at the camera, with 900 frames as the limit
    // so that a stuck carrier fails the test instead of hanging it.
    for (int i = 0; i < 60 * 15 && g.cuenco->moverOn != CarrierPhase::AtCamera; ++i) {
        const CarrierPhase phase = g.cuenco->moverOn;
        g.cuenco->TocarBola();
        ASSERT_EQ(g.cuenco->moverOn, phase) << "touch in phase " << static_cast<int>(phase);
        touched.insert(phase);
        g.f.frames(1);
    }
    ASSERT_EQ(g.cuenco->moverOn, CarrierPhase::AtCamera);
    // Without this the loop could pass having touched the ball in hardly any phase.
    EXPECT_TRUE(touched.count(CarrierPhase::Landed) && touched.count(CarrierPhase::ToFirstBend))
        << "the landing and the first leg were not seen";
    ASSERT_EQ(g.cuenco->mover->childCount(), 1u);
    // The pointer is taken before the tap, so the collider check below looks at the same ball that
    // was carried.
    Object* carried = g.cuenco->mover->child(0);
    EXPECT_EQ(carried->name(), "7");
    g.cuenco->TocarBola();
    EXPECT_EQ(g.cuenco->moverOn, CarrierPhase::TappedToBoard);
    EXPECT_FALSE(carried->get<Collider>()->enabled());
}

class BoardTrip : public Bowl, public ::testing::WithParamInterface<float> {};

// The expected time is D / (D + 1): about 0.33 s for 0.5, 0.9 s for 9 and 0.98 s for 40, so even a
// long trip stays under one second.
TEST_P(BoardTrip, LastsDOverDPlusOneSecondsOfGameTime) {
    const float distance = GetParam();
    ASSERT_NO_FATAL_FAILURE(g.land(7));
    ASSERT_TRUE(g.runToPhase(CarrierPhase::AtCamera));
    Object* cell = g.cuenco->objetivo.get();
    ASSERT_NE(cell, nullptr);
    // Moves the target cell to a known distance from the carrier, so the formula can be checked
    // without depending on the board's layout.
    cell->setPosition(g.cuenco->mover->position() + Vec3{0, distance, 0});
    g.cuenco->moverOn = CarrierPhase::ToBoard;
    double t = 0;
    double dt = 0;
    for (int i = 0; i < 600 && g.cuenco->moverOn != CarrierPhase::Idle; ++i) {
        g.f.frames(1);
        // Adds up the engine's own frame times. Arrival shows only at a frame's end, hence the
        // tolerance of one dt in the comparison below.
        dt = g.f.engine().deltaTime();
        t += dt;
    }
    ASSERT_EQ(g.cuenco->moverOn, CarrierPhase::Idle);
    EXPECT_NEAR(g.cuenco->d, distance, 1e-3);
    EXPECT_NEAR(t, distance / (distance + 1.0), dt + 1e-6);
    EXPECT_EQ(g.cuenco->disOn, 1);
}

INSTANTIATE_TEST_SUITE_P(Distances, BoardTrip, ::testing::Values(0.5f, 9.0f, 40.0f));

struct TripCase {
    const char* name;
    int phase;  // 4: the drum sends it, 7: a tap
    bool cellRemains;
};

class Arrival : public Bowl, public ::testing::WithParamInterface<TripCase> {};

// Runs both ways to the board, by phase change and by tap. The light, the ring and the carrier's
// reset must come out the same; only the cell's fate differs.
TEST_P(Arrival, LightStaysAndOnlyATapRemovesTheCell) {
    const TripCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(g.land(7));
    ASSERT_TRUE(g.runToPhase(CarrierPhase::AtCamera));
    if (c.phase == 7)
        g.cuenco->TocarBola();
    else
        g.cuenco->moverOn = CarrierPhase::ToBoard;
    ASSERT_TRUE(g.runToPhase(CarrierPhase::Idle, 3));
    g.f.frames(2);
    Object* cell = g.f.find("07");
    // A cell that is still found but already marked for destruction counts as removed.
    EXPECT_EQ(cell != nullptr && !cell->pendingDestroy(), c.cellRemains);
    Object* light = g.cuenco->tablePadre->findChild("7");
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->tag(), "luz");
    Object* ring = light->findChild("ImgCirculo");
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->activeSelf());
    EXPECT_EQ(light->findChild("ImgNumero")->get<Image>()->picture, "img75/7");
    // The carrier must end empty, at home and at full scale, ready for the next ball.
    EXPECT_EQ(g.cuenco->mover->childCount(), 0u);
    EXPECT_LT(dist(g.cuenco->mover->position(), kCarrierHome), 1e-3f);
    EXPECT_LT(dist(g.cuenco->mover->localScale(), Vec3{1, 1, 1}), 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Trips, Arrival,
                         ::testing::Values(TripCase{"sent", 4, true}, TripCase{"tapped", 7, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// Sends two balls through the whole trip, because the first ring can only be taken away when a
// second light arrives.
TEST_F(Bowl, OnlyTheNewestLightHasItsRing) {
    for (int n : {7, 8}) {
        ASSERT_NO_FATAL_FAILURE(g.land(n));
        ASSERT_TRUE(g.runToPhase(CarrierPhase::AtCamera));
        g.cuenco->moverOn = CarrierPhase::ToBoard;
        ASSERT_TRUE(g.runToPhase(CarrierPhase::Idle, 3));
        g.f.frames(2);
    }
    // A ring that is missing, pending destruction or inactive counts as no ring.
    auto hasRing = [&](const char* n) {
        Object* ring = g.cuenco->tablePadre->findChild(n)->findChild("ImgCirculo");
        return ring && !ring->pendingDestroy() && ring->activeSelf();
    };
    EXPECT_FALSE(hasRing("7"));
    EXPECT_TRUE(hasRing("8"));
}

// drawnBefore is the count just before ball 7 lands, so the row with 19 tests the 20th ball.
struct EndCase {
    const char* name;
    int rango, parImpar;
    int drawnBefore;
    bool over;
};

class EndOfGame : public Bowl, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndOfGame, ByTheCountInPlay) {
    const EndCase& c = GetParam();
    // These are stored after SetUp has loaded the game, so the end-of-game check has to see values
    // written later than the load.
    g.f.key(std::string(keys::BolasRango), c.rango);
    g.f.key(std::string(keys::BolasParImpar), c.parImpar);
    Cuenco::cuentaBolas = c.drawnBefore;
    ASSERT_NO_FATAL_FAILURE(g.land(7));
    ASSERT_TRUE(g.runToPhase(CarrierPhase::AtCamera));
    EXPECT_EQ(g.cuenco->texNewGame->activeSelf(), c.over);
    // The last ball goes to the board by itself 3 s after it rests; otherwise
    // it waits for the next spin.
    g.f.simulate(2.9);
    EXPECT_EQ(g.cuenco->moverOn, CarrierPhase::AtCamera);
    if (c.over) {
        EXPECT_TRUE(g.runToPhase(CarrierPhase::Idle, 3));
    } else {
        // With the 2.9 s above, the ball has now rested 5.9 s, well past the moment when a last
        // ball would have left.
        g.f.simulate(3);
        EXPECT_EQ(g.cuenco->moverOn, CarrierPhase::AtCamera);
    }
}

// With both limits set, parImpar decides: at 20 and 45 the 20th ball doesn't end the game but the
// 45th does. With both at zero the end comes at 75, that is 74 + 1.
INSTANTIATE_TEST_SUITE_P(Counts, EndOfGame,
                         ::testing::Values(EndCase{"range20th", 20, 0, 19, true},
                                           EndCase{"range19th", 20, 0, 18, false},
                                           EndCase{"parityWinsLater", 20, 45, 19, false},
                                           EndCase{"parity45th", 20, 45, 44, true},
                                           EndCase{"parityAlone", 0, 45, 44, true},
                                           EndCase{"allSeventyFive", 0, 0, 74, true},
                                           EndCase{"seventyFourth", 0, 0, 73, false}),
                         [](const auto& p) { return std::string(p.param.name); });

struct PictureCase {
    int tablero, custom, color, ballSet;
    const char* set;
};

TEST_F(Bowl, PictureSetFollowsBallChoiceAndKindOfGame) {
    // Custom pictures win over colour; otherwise colour 1 gives img90 and colour 0 gives img75.
    // The L ending appears in the rows with tablero 0 and ball set 3, so {0, 1, 1, 3} gives
    // imgCustomL.
    const PictureCase rows[] = {
        {1, 1, 0, 2, "imgCustom"}, {1, 1, 1, 2, "imgCustom"},  {1, 0, 1, 2, "img90"},
        {1, 0, 0, 2, "img75"},     {0, 1, 0, 3, "imgCustomL"}, {0, 1, 1, 3, "imgCustomL"},
        {0, 1, 1, 1, "imgCustom"}, {0, 0, 1, 3, "img90L"},     {0, 0, 1, 1, "img90"},
        {0, 0, 0, 3, "img75L"},    {0, 0, 0, 1, "img75"},
    };
    // All rows run in one loaded game, so pictureSet() must follow the changed keys and not keep
    // an earlier answer.
    for (const PictureCase& r : rows) {
        SCOPED_TRACE(std::string("expected ") + r.set);
        g.f.key(std::string(keys::BolaCuston), r.custom);
        g.f.key(std::string(keys::BolaColor), r.color);
        g.f.key(std::string(keys::SaveNumeroBolas), r.ballSet);
        g.cuenco->bolasTablero = r.tablero;
        EXPECT_EQ(g.cuenco->pictureSet(), r.set);
        EXPECT_EQ(g.cuenco->customPictures(), r.custom == 1);
    }
}

}  // namespace
}  // namespace tombola::test
