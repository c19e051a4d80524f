/*
 * Searches the scene tree for objects tagged as ball sets and gives their numbered children a mesh
 * and a material. Update() keeps the list of sets and hands each active one to dress(), which
 * takes the look from the set's name and the number from the child's. The balls share one sphere
 * mesh, but each gets its own material because the picture depends on its number.
 */
#include "scenes/ball_dresser.hpp"

#include <charconv>
#include <string>

#include "core/keys.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/gfx/mesh_builder.hpp"
#include "engine/gfx/mesh_renderer.hpp"
#include "engine/store/settings_store.hpp"
#include "scenes/drum_model.hpp"
#include "settings/bola_color.hpp"

namespace tombola::scenes {

using namespace engine;

// The name is cut at the first '(' or kept whole without one: "bolas90L(2)" becomes "bolas90L", so
// Wooden with letters. A name that matches no prefix stays Coloured.
BallDresser::Look BallDresser::lookOf(const std::string& setName) {
    std::string base = setName.substr(0, setName.find('('));
    Look l;
    l.letters = !base.empty() && base.back() == 'L';
    if (base.rfind("bolasCustom", 0) == 0)
        l.look = BallLook::Custom;
    else if (base.rfind("bolas90", 0) == 0 || base.rfind("bolas100", 0) == 0)
        l.look = BallLook::Wooden;
    return l;
}

MaterialPtr BallDresser::materialFor(const Look& look, int number, Color custom) {
    PictureName name{look.look, look.letters, number};
    auto m = std::make_shared<Material>();
    m->picture = name.str();
    switch (look.look) {
        case BallLook::Coloured:
            m->roughness = 0.16f;
            break;
        case BallLook::Wooden:
            m->roughness = 0.5f;
            break;
        case BallLook::Custom:
            m->baseColor = custom;
            m->roughness = 0.18f;
            break;
    }
    return m;
}

namespace {

// Every object tagged `tag` under `o`, active or not.
void collectTagged(Object& o, std::string_view tag, std::vector<Object*>& out) {
    for (auto& c : o.children()) {
        if (c->compareTag(tag)) out.push_back(c.get());
        collectTagged(*c, tag, out);
    }
}

}  // namespace

void BallDresser::Update() {
    Scene& sc = scene();
    // searched_ forces the first search even if the scene's count equals madeSeen_'s initial 0.
    if (!searched_ || sc.objectsMade() != madeSeen_) {
        // New objects may be new sets or new balls in a known one.
        searched_ = true;
        madeSeen_ = sc.objectsMade();
        std::vector<Object*> found;
        collectTagged(sc.root(), "bolasContinua", found);
        sets_.clear();
        // The flags start over after a search; dress() passes over balls that already have a
        // MeshRenderer.
        for (Object* set : found) sets_.push_back({set, false});
    }
    for (Set& set : sets_) {
        Object* o = set.object.get();
        // An inactive set stays undressed and is tried again on the next Update().
        if (set.dressed || !o || !o->activeInHierarchy()) continue;
        set.dressed = dress(*o);
    }
}

bool BallDresser::dress(Object& set) {
    for (size_t i = 0; i < set.childCount(); ++i) {
        Object* ball = set.child(i);
        if (ball->get<MeshRenderer>()) continue;
        int number = 0;
        const std::string& n = ball->name();
        // Leading digits are enough: "12" and "12b" both give 12, while "b12", an empty name, "0"
        // or a number too large for int skips the child.
        if (std::from_chars(n.data(), n.data() + n.size(), number).ec != std::errc{} || number < 1)
            continue;
        if (!mesh_) mesh_ = MeshBuilder::ball(DrumModel::kBallRadius, 32, 12);
        SettingsStore& st = engine().store();
        Look look = lookOf(set.name());
        // Custom balls wear the colour the scene's ball painter holds, or
        // the stored one where the scene has none.
        Color custom{st.getFloat(keys::ColorRojo), st.getFloat(keys::ColorVerde),
                     st.getFloat(keys::ColorAzul), 1};
        if (auto* painter = scene().findComponent<BolaColor>(); painter && painter->matColor)
            custom = painter->matColor->baseColor;
        auto& r = ball->add<MeshRenderer>(mesh_, materialFor(look, number, custom));
        r.instanced = true;
    }
    return true;
}

}  // namespace tombola::scenes
