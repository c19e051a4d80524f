/*
 * Builds the number board as a tree of named objects and registers a template for the lights that
 * mark it. The full set of 100 cells is made every time, and variants with fewer numbers or with
 * letters are shown by laying opaque covers over the cells they don't use. Depth is set by local
 * z, with smaller values nearer the camera: backing strip 0.1, cells 0, cell covers -0.05, area
 * covers -0.1. Board and lights both take their sizes from the one cell pitch, so they scale
 * together.
 */
#include "scenes/juego_board.hpp"

#include <cmath>
#include <string>

#include "draw/circulo_tablero.hpp"
#include "engine/audio/letters.hpp"
#include "engine/core/animator.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "scenes/juego_layout.hpp"
#include "scenes/letter_board.hpp"

namespace tombola::scenes {

using namespace engine;

namespace {

// The image comes back by reference so that a caller can change the square into a strip by setting
// rect.h afterwards.
Image& worldImage(Object& o, const std::string& picture, float size, Color c = colors::white) {
    auto& img = o.add<Image>();
    img.worldSpace = true;
    img.rect = {0, 0, size, size};
    img.picture = picture;
    img.color = c;
    return img;
}

}  // namespace

BoardRefs buildBoard(Scene& scene) {
    BoardRefs refs;
    Object& board = scene.create("tablero");
    board.setLocalPosition(layout::kBoardOrigin);

    Object& cells = scene.create("tableroBolas", &board);
    refs.tableroBolas = &cells;
    for (int n = 1; n <= 100; ++n) {
        // The zero is a fixed prefix, not padding: 7 gives "07", 12 gives "012" and 100 gives
        // "0100". A lookup by name has to build it the same way.
        Object& cell = scene.create("0" + std::to_string(n), &cells);
        cell.setLocalPosition(layout::cellLocal(n));
        // The cover marks the number out of play; it must stay the first child.
        Object& cover = scene.create("tapa", &cell);
        cover.setLocalPosition({0, 0, -0.05f});
        worldImage(cover, "ui/tapaCelda", layout::kCellPitch * 0.95f,
                   Color{0.15f, 0.15f, 0.18f, 1});
        auto& label = cell.add<Text>();
        label.worldSpace = true;
        label.rect = {0, 0, layout::kCellPitch, layout::kCellPitch};
        label.content = std::to_string(n);
        label.fontSize = 0.8f;
    }

    const float rowsDown = layout::kCellPitch * 9;
    Object& extra = scene.create("tablero100", &board);
    // Columns sit at 0 to 9 pitches, so 4.5 is the middle of the row, and nine pitches down is the
    // tenth row.
    extra.setLocalPosition({layout::kCellPitch * 4.5f, -rowsDown, 0.1f});
    worldImage(extra, "ui/tablero100", layout::kCellPitch * 10, Color{0.1f, 0.1f, 0.3f, 1}).rect.h =
        layout::kCellPitch;
    refs.tablero100 = &extra;

    // The letters board: the first 27 cells carry the letters, and covers
    // in front of the board hide the cells after them (28 to 30 in the
    // third row, then rows four to ten).
    Object& letters = scene.create("tablero100L", &board);
    letters.add<LetterBoard>().cells = &cells;
    const Color coverColour{0.1f, 0.1f, 0.12f, 1};
    // Takes the top left and bottom right cells of a block. Positions are cell centres, so one
    // pitch is added to reach the outer edges: 28 to 30 are two pitches apart and give a cover
    // three wide and one high. Height is a.y - b.y because y falls down the board.
    auto coverCells = [&](const char* name, int first, int last) {
        Object& cover = scene.create(name, &letters);
        const Vec3 a = layout::cellLocal(first), b = layout::cellLocal(last);
        cover.setLocalPosition({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, -0.1f});
        Image& img = worldImage(cover, "", b.x - a.x + layout::kCellPitch,
                                coverColour);  // square: no tile corner peeps out
        img.rect.h = a.y - b.y + layout::kCellPitch;
    };
    coverCells("tapaLetras", Letters::kCount + 1, 30);
    coverCells("tapaFilas", 31, 100);
    letters.setActive(false);
    refs.tablero100L = &letters;

    Object& cover75 = scene.create("tapaTablero", &board);
    // Centred between the ninth and tenth rows and two pitches high, so it spans 81 to 100.
    cover75.setLocalPosition({layout::kCellPitch * 4.5f, -layout::kCellPitch * 8.5f, -0.1f});
    worldImage(cover75, "ui/tapaTablero", layout::kCellPitch * 10, Color{0.1f, 0.1f, 0.12f, 1})
        .rect.h = layout::kCellPitch * 2;
    cover75.setActive(false);
    refs.tapaTablero = &cover75;

    // Created without a parent, so the board's offset does not carry over to what is placed under
    // it.
    refs.tablePadre = &scene.create("tablePadre");
    return refs;
}

void addLightTemplate(Scene& scene) {
    ObjectTemplate tpl;
    tpl.name = "luzMarcador";
    tpl.build = [](Object& root) {
        Scene& s = root.scene();
        root.setTag("luz");
        auto& anim = root.add<Animator>();
        anim.setBool("luzTablero", false);
        // A highlighted light swells a little so the caller sees it.
        anim.setDriver([](Animator& a, double) {
            float k = a.getBool("luzTablero") ? 1.25f : 1.0f;
            // Only the number swells; background and ring keep their size. The child is looked up
            // by name on each run, so renaming it would silently stop the effect.
            if (Object* num = a.object().findChild("ImgNumero")) num->setLocalScale({k, k, k});
        });
        // The light stands a little before its cell, towards the camera.
        Object& number = s.create("ImgNumero", &root);
        number.setLocalPosition({0, 0, -0.12f});
        worldImage(number, "", layout::kCellPitch * 0.9f);
        Object& back = s.create("ImgFondo", &root);
        back.setLocalPosition({0, 0, -0.1f});
        // The background is hidden by disabling its image while its object stays active; the ring
        // below is hidden by deactivating the whole object. Each has to be shown again by its own
        // switch.
        worldImage(back, "ui/fondoLuz", layout::kCellPitch * 0.9f).setEnabled(false);
        Object& ring = s.create("ImgCirculo", &root);
        ring.setLocalPosition({0, 0, -0.14f});
        auto& ringImg =
            worldImage(ring, "ui/circulo", layout::kCellPitch * 1.05f, Color{1, 0.85f, 0.1f, 1});
        ring.setActive(false);
        // The ring of the newest light blinks twice a second.
        auto& blink = ring.add<Animator>();
        // Alpha swings between 1 and 0.1: full at 0 s, faintest at 0.25 s, full again at 0.5 s.
        // The clock lives in the lambda, so each light keeps its own phase.
        blink.setDriver([img = Ref<Image>(&ringImg), t = 0.0](Animator&, double dt) mutable {
            t += dt;
            if (img)
                img->color.a = 0.55f + 0.45f * static_cast<float>(std::cos(t * 6.2831853 * 2.0));
        });
        ring.add<CirculoTablero>().luz = &blink;
    };
    tpl.position = {};
    tpl.rotation = {};
    scene.addTemplate(std::move(tpl));
}

}  // namespace tombola::scenes
