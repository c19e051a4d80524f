#pragma once
// The game scene "juego" as the app builds it, headless: the app's wiring from
// GameRoot (voices, adverts, settings, the game recorder) with an in-memory
// store, the null audio device with its play log and fixed real frames
// (1/60 s unless a test sets them longer). Tests set the stored game choice,
// load the scene and advance game time frame by frame.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/game_root.hpp"
#include "core/keys.hpp"
#include "draw/cuenco.hpp"
#include "drum/bombo.hpp"
#include "drum/par_impar.hpp"
#include "drum/speed_bombo.hpp"
#include "drum/vueltas.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/bodies/collider.hpp"
#include "engine/bodies/rigid_body.hpp"
#include "engine/core/animator.hpp"
#include "engine/core/camera.hpp"
#include "engine/core/engine.hpp"
#include "engine/store/settings_store.hpp"
#include "game/toque.hpp"
#include "scenes/scene_registry.hpp"
#include "scenes/sound_effects.hpp"

namespace tombola::test {

// Names parameterised cases by their `label`.
struct ByLabel {
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& p) const {
        return p.param.label;
    }
};

class JuegoFixture : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    JuegoFixture()
        : root_(app::GameRoot::Setup::forTest(1)),
          engine_(root_.engine()),
          audio_(*root_.nullAudio()) {}

    engine::Engine& eng() { return engine_; }
    engine::Scene& scene() { return *engine_.scene(); }
    engine::SettingsStore& store() { return root_.store(); }
    engine::NullAudioDevice& audio() { return audio_; }
    app::GameRoot& root() { return root_; }

    void setInt(std::string_view key, int v) { store().setInt(key, v); }
    int getInt(std::string_view key) { return store().getInt(key); }
    float getFloat(std::string_view key) { return store().getFloat(key); }

    // Builds the scene; nothing has started until the first frame.
    void build() {
        ASSERT_TRUE(engine_.loadSceneNow("juego"));
        bombo_ = scene().findComponent<Bombo>();
        toque_ = scene().findComponent<Toque>();
        cuenco_ = scene().findComponent<Cuenco>();
        vueltas_ = scene().findComponent<Vueltas>();
        speed_ = scene().findComponent<SpeedBombo>();
        ASSERT_TRUE(bombo_ && toque_ && cuenco_ && vueltas_ && speed_);
    }
    // Builds the scene and runs its first frame (every start-up, the culling
    // that is not timed, and the end-of-frame destruction).
    void load() {
        build();
        frame();
    }

    void frame() { engine_.frame(frameLength_); }
    // Real seconds per frame from now on (a slow phone draws a few a second).
    void setFrameLength(double seconds) { frameLength_ = seconds; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Advances at least `seconds` of game time.
    void simulate(double seconds) {
        const double end = scene().time() + seconds - 1e-9;
        while (scene().time() < end) frame();
    }
    // Frames until `done` holds, at most `seconds` of game time; true if it held.
    bool runUntil(const std::function<bool()>& done, double seconds) {
        const double end = scene().time() + seconds;
        while (!done()) {
            if (scene().time() >= end) return false;
            frame();
        }
        return true;
    }
    double now() { return scene().time(); }

    Bombo& bombo() { return *bombo_; }
    Toque& toque() { return *toque_; }
    Cuenco& cuenco() { return *cuenco_; }
    Vueltas& vueltas() { return *vueltas_; }
    SpeedBombo& speed() { return *speed_; }

    engine::Object* find(std::string_view name) { return scene().find(name); }
    engine::Object& get(std::string_view name) {
        engine::Object* o = scene().find(name);
        EXPECT_NE(o, nullptr) << "no object " << name;
        if (!o) throw std::runtime_error("missing object");
        return *o;
    }

    // The balls of the drum's set (its children), not the tag: "collider"
    // and "collider1" carry the tag "bola" too while the drum stands.
    int ballCount() {
        return bombo_->lasBolas ? static_cast<int>(bombo_->lasBolas->childCount()) : -1;
    }
    engine::Object* ball(int n) {
        return bombo_->lasBolas ? bombo_->lasBolas->findChild(std::to_string(n)) : nullptr;
    }
    // A board cell is uncovered when its cover (its only child) is gone.
    bool covered(int n) { return get("0" + std::to_string(n)).childCount() > 0; }

    bool turning() { return bombo_->aniBombo && bombo_->aniBombo->getBool("bombo"); }
    bool exitArmed() { return bombo_->exitTrigger() && bombo_->exitTrigger()->enabled(); }
    bool drumCamera() { return cuenco_->camaraDos->enabled() && !cuenco_->camaraUno->enabled(); }
    bool bowlCamera() { return cuenco_->camaraUno->enabled() && !cuenco_->camaraDos->enabled(); }
    bool chuteOpen() {
        engine::Object& cover = get("tapaTobera");
        return !cover.activeSelf() && !cover.child(0)->activeSelf();
    }
    float gateZ() { return get("rejaBombo").localEuler().z; }
    size_t plays(std::string_view source) { return audio_.playLog().countForSource(source); }

    // A ball of the fixture's own, held still where it is put, so a test
    // decides when a ball is in the exit and when it leaves.
    engine::Object& heldBall(const std::string& name, engine::Vec3 at) {
        engine::Object& b = scene().create(name);
        b.setTag("bola");
        b.setPosition(at);
        b.add<engine::RigidBody>(45.0f).setKinematic(true);
        b.add<engine::Collider>(engine::ShapeDesc::sphere(0.5f));
        b.add<engine::SoundSource>(scenes::SoundEffects::get().knock, 0.5f);
        return b;
    }
    // Removes the drum's balls so that nothing rolls into the exit by itself.
    void emptyDrum() {
        ASSERT_TRUE(bombo_->lasBolas);
        scene().destroy(*bombo_->lasBolas);
        frame();
    }

  private:
    app::GameRoot root_;
    engine::Engine& engine_;
    engine::NullAudioDevice& audio_;
    Bombo* bombo_ = nullptr;
    Toque* toque_ = nullptr;
    Cuenco* cuenco_ = nullptr;
    Vueltas* vueltas_ = nullptr;
    SpeedBombo* speed_ = nullptr;
    double frameLength_ = kFrame;
};

}  // namespace tombola::test
