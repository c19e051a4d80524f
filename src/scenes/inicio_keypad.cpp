/*
 * Builds the keypad screen under mTeclado: the two bounds, the digit keys, the ball look, the
 * parity choice and the letters button. Clicks go to Teclado or Inicio, and the texts and images
 * those two update are stored in them as pointers. The letters cover is made before the keys
 * because each key's handler consults it. The screen is left inactive, so it has to be activated
 * to be seen.
 */
#include "scenes/inicio_keypad.hpp"

#include <string>

#include "menu/inicio.hpp"
#include "menu/teclado.hpp"
#include "scenes/parity_mark.hpp"
#include "scenes/ui_factory.hpp"

namespace tombola::scenes {

using namespace engine;

namespace {

const Color kKey{0.18f, 0.2f, 0.3f, 1};
const Color kDisplay{0.02f, 0.03f, 0.06f, 1};
const Color kMark = colors::green;

// The digit keys: a 3 x 3 block of 1..9 and a bottom row of delete and 0,
// centred under the two displays.
constexpr float kKeysX = 500;
// Centre of the top row. Keys are 128 x 116, so the pitches below leave 12 between columns and 14
// between rows.
constexpr float kKeysTop = 500;
constexpr float kKeyPitchX = 140;
constexpr float kKeyPitchY = 130;

// Column 1 is the middle one, hence the column - 1: keyRect(0, 0) is centred at 360, 500 and
// keyRect(1, 3) at 500, 890.
Rect keyRect(int column, int row) {
    return {kKeysX + kKeyPitchX * static_cast<float>(column - 1),
            kKeysTop + kKeyPitchY * static_cast<float>(row), 128, 116};
}

Image& markImage(Scene& s, const std::string& name, Object& parent, float x, float y) {
    auto& img = s.create(name, &parent).add<Image>();
    img.rect = {x, y, 56, 56};
    img.picture = "ui/marca";
    img.color = kMark;
    img.order = 4;
    return img;
}

}  // namespace

// Teclado and Inicio are captured by reference in the handlers, so both must live as long as these
// buttons.
void buildKeypad(Scene& s, Object& mTeclado, Teclado& teclado, Inicio& inicio) {
    // The two bounds: a label over a display that selects it when touched.
    auto bound = [&](const std::string& button, const std::string& label,
                     const std::string& display, float x, auto select) -> std::pair<Text*, Text*> {
        // The caption starts empty and the display shows "0"; both are returned, caption first,
        // for the caller to store.
        Text& l = ui::label(s, label, &mTeclado, {x, 200, 340, 70}, "", 48);
        Button& b = ui::button(s, button, &mTeclado, {x, 310, 340, 140}, "ui/display", kDisplay);
        b.onClick.push_back(select);
        Text& d = ui::label(s, display, &b.object(), b.rect, "0", 110);
        return {&l, &d};
    };
    auto [desdeN, desde] = bound("btnDesde", "texBolasDesdeN", "texBolasDesde", 300,
                                 [&teclado] { teclado.SelecTextoD(); });
    auto [hastaN, hasta] =
        bound("btnHasta", "texBolasN", "texBolas", 700, [&teclado] { teclado.SelecTextoH(); });
    // The fields ending in N take the captions, the others the displays that show the numbers.
    // Swapping a pair would still compile, as all are Text pointers.
    teclado.texBolasDesdeN = desdeN;
    teclado.texBolasDesde = desde;
    teclado.texBolasN = hastaN;
    teclado.texBolas = hasta;

    // The letters cover lies over the digit block in a letters game; while
    // it is on, the keys under it cannot be reached.
    auto& cover = s.create("tapaTecladoAbc", &mTeclado).add<Image>();
    // Centred on the four rows: 500 + 1.5 x 130 = 695. It spans 280 to 720 across and 425 to 965
    // down, while the keys reach from 296 to 704 and from 442 to 948, so it overlaps them by about
    // 16 on each side.
    cover.rect = {kKeysX, kKeysTop + 1.5f * kKeyPitchY, 3 * kKeyPitchX + 20, 4 * kKeyPitchY + 20};
    cover.picture = "ui/tapaTecladoAbc";
    cover.color = Color{0.1f, 0.45f, 0.25f, 0.97f};
    cover.order = 8;
    teclado.tapaTecladoAbc = &cover;
    auto key = [&](const std::string& name, Rect r, const std::string& face, int n) {
        Button& b = ui::button(s, name, &mTeclado, r, "ui/tecla", kKey);
        ui::label(s, "tex_" + name, &b.object(), r, face, 72);
        // The key itself checks whether the cover's image is enabled and ignores the touch if so;
        // delete goes through the same test. If the cover no longer exists, the keys work.
        b.onClick.push_back([&teclado, c = Ref<Image>(&cover), n] {
            if (!c || !c->enabled()) teclado.TextoTeclado(n);
        });
    };
    // Digits fill the rows from the top left: 5 gives column 4 % 3 = 1 and row 4 / 3 = 1, the
    // centre of the block.
    for (int d = 1; d <= 9; ++d)
        key("tecla" + std::to_string(d), keyRect((d - 1) % 3, (d - 1) / 3), std::to_string(d), d);
    key("tecla0", keyRect(1, 3), "0", 0);
    // Delete shares TextoTeclado with the digits, so kDelete must differ from 0 to 9. The slot to
    // the right of 0 stays empty.
    key("teclaBorrar", keyRect(0, 3), "<", Teclado::kDelete);

    // The ball look: coloured, wooden, or the player's own colour.
    Text& selec = ui::label(s, "texColorSelec", &mTeclado, {1340, 190, 900, 70}, "", 56);
    Button& color = ui::button(s, "btnColor", &mTeclado, {1130, 320, 300, 150}, "ui/bolaColor",
                               Color{0.9f, 0.3f, 0.3f, 1});
    color.onClick.push_back([&teclado] { teclado.BtnColor(); });
    Button& madera = ui::button(s, "btnMadera", &mTeclado, {1550, 320, 300, 150}, "ui/bolaMadera",
                                Color{0.72f, 0.52f, 0.3f, 1});
    madera.onClick.push_back([&teclado] { teclado.BtnMadera(); });
    Button& custom =
        ui::button(s, "btnCustom", &mTeclado, {1340, 490, 1000, 130}, "ui/bolaCustom", kKey);
    custom.onClick.push_back([&teclado] { teclado.BtnCustom(); });
    Text& customLabel = ui::label(s, "texColorCustom", &custom.object(), custom.rect, "", 80);
    // Marks hang from the screen, not from their buttons, so their positions follow the buttons by
    // hand. The colour button's upper right corner is at 1280, 245 and its mark is centred 25 in
    // from both edges; moving a button means moving its mark.
    teclado.imgMarcaC = &markImage(s, "imgMarcaC", mTeclado, 1255, 270);
    teclado.imgMarcaM = &markImage(s, "imgMarcaM", mTeclado, 1675, 270);
    teclado.imgMarcaCustom = &markImage(s, "imgMarcaCustom", mTeclado, 1810, 440);
    // These two texts belong to Inicio, although the look buttons beside them report to Teclado.
    inicio.texColorSelec = &selec;
    inicio.texColorCustom = &customLabel;

    // Parity of a range game: all, even, odd.
    const char* parityLabels[] = {"1,2,3", "2,4,6", "1,3,5"};
    const char* parityNames[] = {"btnTodasTeclado", "btnParesTeclado", "btnImparesTeclado"};
    // The index ties together the label, the name, the value sent to ParImparTeclado and the one
    // ParityMark holds: 0 all, 1 even, 2 odd. Reordering the arrays alone would make a button show
    // one choice and set another.
    for (int i = 0; i < 3; ++i) {
        Rect r{1130 + 210.0f * static_cast<float>(i), 650, 190, 110};
        Button& b = ui::button(s, parityNames[i], &mTeclado, r, ParityMark::kOff, kKey);
        ui::label(s, std::string("tex_") + parityNames[i], &b.object(), r, parityLabels[i], 44);
        b.onClick.push_back([&inicio, i] { inicio.ParImparTeclado(i); });
        b.object().add<ParityMark>().parity = i;
    }

    // Which letters play, for a letters game.
    Button& letters = ui::button(s, "btnAjusteAbc", &mTeclado, {1340, 800, 420, 110}, "ui/btnAbc",
                                 Color{0.1f, 0.6f, 0.3f, 1});
    ui::label(s, "texAjusteAbc", &letters.object(), letters.rect, "A-Z", 60);
    letters.onClick.push_back([&inicio] { inicio.BtnAjusteAbc(); });

    Button& back = ui::button(s, "btnAtrasTeclado", &mTeclado, {1130, 960, 300, 130},
                              "ui/btnVolver", Color{0.6f, 0.15f, 0.15f, 1});
    back.onClick.push_back([&teclado] { teclado.Atras(); });
    Button& start = ui::button(s, "btnEmpezar", &mTeclado, {1550, 960, 300, 130}, "ui/btnEmpezar",
                               Color{0.1f, 0.6f, 0.2f, 1});
    ui::label(s, "texEmpezar", &start.object(), start.rect, "OK", 72);
    start.onClick.push_back([&teclado] { teclado.CompruebaRangos(); });

    mTeclado.setActive(false);
}

}  // namespace tombola::scenes
