/*
 * Keeps ten picture slots on screen and their ball numbers in the store, under matching indexes.
 * SacarBola fills the next slot until diezCount reaches 10; from then on SubirUnNivel drops the
 * oldest ball and shifts the others down one index. Recuperar rebuilds pictures from the stored
 * numbers, while BorrarNumeros empties both store and screen. Awake publishes instancia, through
 * which the bowl hands over each ball that lands on the board.
 */
#include "draw/ultimas_diez_bolas.hpp"

#include "core/codes.hpp"
#include "core/keys.hpp"
#include "engine/core/engine.hpp"
#include "engine/store/settings_store.hpp"

namespace tombola {

using namespace engine;

thread_local Ref<UltimasDiezBolas> UltimasDiezBolas::instancia;

namespace {

// Exact comparison: only a tint with all four channels at 1 counts as white and leaves the backing
// image as it is.
bool isWhite(Color c) { return c.r == 1 && c.g == 1 && c.b == 1 && c.a == 1; }

void placeX(Image& img, float x) {
    Vec3 p = img.object().localPosition();
    img.object().setLocalPosition({x, p.y, 0});
}

}  // namespace

void UltimasDiezBolas::Awake() {
    instancia = this;
    pararFor = 0;
    MoverDiez();
    // A new game starts with an empty panel; the stored slots stay until its
    // first ball replaces the stored draw, so the last game can be resumed.
    if (engine().store().getInt(keys::SaveContinuar) == 0) clearSlots();
}

// Clears the screen only and leaves the stored numbers alone. An empty slot is parked at x -50
// until showSlot brings it back to 0, and resetting pararFor lets Recuperar fill the panel again.
void UltimasDiezBolas::clearSlots() {
    for (size_t k = 0; k < kLastTenSlots; ++k) {
        if (Image* img = diezUltimaImg[k].get()) {
            placeX(*img, -50);
            img->picture.clear();
        }
        if (Image* back = diezUltima[k].get()) back->setEnabled(false);
    }
    pararFor = 0;
}

// Places the mask by ball set: 75 or 90 selected balls give x 289, more than 90 give 347, and
// letters always give 347. With another set the mask stays where it is.
void UltimasDiezBolas::MoverDiez() {
    if (!traImgMascara) return;
    const SettingsStore& st = engine().store();
    const int set = st.getInt(keys::SaveNumeroBolas);
    float x;
    if (set == code(BallSet::Range) || set == code(BallSet::Balls75) ||
        set == code(BallSet::Balls90))
        x = st.getInt(keys::SaveBolaSelec) > 90 ? 347.0f : 289.0f;
    else if (set == code(BallSet::Letters))
        x = 347.0f;
    else
        return;
    traImgMascara->setLocalPosition({x, 0, 0});
}

void UltimasDiezBolas::Start() {
    SettingsStore& st = engine().store();
    if (tableroImg) tableroImg->setBool("panelDiez", st.getInt(keys::SavePanel) == 1);
    struct Title {
        float size;
        const char* text;
    };
    // Indexed by SaveIdioma. The size shrinks as the title gets more rows, keeping the column
    // about equally tall: 14 rows at 89 make 1246, 20 rows at 63 make 1260.
    static const Title titles[] = {
        {89, "L\nA\nS\nT\n\nT\nE\nN\n\nB\nA\nL\nL\nS"},
        {69, "U\nL\nT\nI\nM\nA\nS\n\nD\nI\nE\nZ\n\nB\nO\nL\nA\nS"},
        {66, "Ú\nL\nT\nI\nM\nA\nS\n\nD\nE\nZ\n\nE\nS\nF\nE\nR\nA\nS"},
        {63, "D\nE\nR\nN\nI\nÈ\nR\nE\nS\n\nD\nI\nX\n\nB\nO\nU\nL\nE\nS"},
    };
    const int lang = st.getInt(keys::SaveIdioma);
    if (ultimasDiez && lang >= 0 && lang <= 3) {
        ultimasDiez->fontSize = titles[lang].size;
        ultimasDiez->content = titles[lang].text;
    }
}

void UltimasDiezBolas::showSlot(size_t k, const std::string& foto, Color col) {
    if (Image* img = diezUltimaImg[k].get()) {
        img->picture = foto;
        img->color = col;
        placeX(*img, 0);
    }
    if (!isWhite(col))
        if (Image* back = diezUltima[k].get()) back->setEnabled(true);
}

// The count is also the index of the next free slot: with 3 stored, the ball goes to slot 3 and
// the count becomes 4. The tenth ball leaves it at 10, and later balls shift the panel without
// changing it.
void UltimasDiezBolas::SacarBola(const std::string& foto, int n, Color col) {
    SettingsStore& st = engine().store();
    const int c = st.getInt(keys::diezCount);
    if (c > 9) {
        SubirUnNivel(foto, col, n);
        return;
    }
    if (c < 0) return;  // a damaged count: leave the panel alone
    showSlot(static_cast<size_t>(c), foto, col);
    st.batch([&](SettingsStore::Batch& b) {
        b.setInt(keys::GuardaNumeDiez(c), n);
        b.setInt(keys::diezCount, c + 1);
    });
}

void UltimasDiezBolas::SubirUnNivel(const std::string& foto, Color col, int n) {
    SettingsStore& st = engine().store();
    st.batch([&](SettingsStore::Batch& b) {
        // Runs upwards so that slot k takes the value of k + 1 before that slot is itself
        // overwritten; going downwards would copy the newest ball into every slot.
        for (int k = 0; k < 10; ++k) {
            if (k <= 8) {
                Image* to = diezUltimaImg[static_cast<size_t>(k)].get();
                Image* from = diezUltimaImg[static_cast<size_t>(k + 1)].get();
                if (to && from) to->picture = from->picture;
                b.setInt(keys::GuardaNumeDiez(k), st.getInt(keys::GuardaNumeDiez(k + 1)));
            }
            if (!isWhite(col))
                if (Image* back = diezUltima[static_cast<size_t>(k)].get()) back->setEnabled(true);
        }
        if (Image* last = diezUltimaImg[9].get()) last->picture = foto;
        b.setInt(keys::GuardaNumeDiez(9), n);
    });
}

void UltimasDiezBolas::BorrarNumeros() {
    engine().store().batch([&](SettingsStore::Batch& b) {
        b.setInt(keys::diezCount, 0);
        for (int k = 0; k < kLastTenSlots; ++k) b.setInt(keys::GuardaNumeDiez(k), 0);
    });
    clearSlots();
}

// Finds the slot by stored number, so balls may be passed in any order, and a number that no slot
// holds changes nothing. Once ten slots have been restored, further calls return at once.
void UltimasDiezBolas::Recuperar(const std::string& foto, int n, Color col) {
    if (pararFor > 9) return;
    const SettingsStore& st = engine().store();
    for (int k = 0; k < 10; ++k) {
        if (st.getInt(keys::GuardaNumeDiez(k)) != n) continue;
        ++pararFor;
        showSlot(static_cast<size_t>(k), foto, col);
    }
}

void UltimasDiezBolas::AnimaPanel() {
    if (!tableroImg) return;
    SettingsStore& st = engine().store();
    // The animator's flag decides the direction, and the new state is stored for Start to apply
    // next time.
    if (!tableroImg->getBool("panelDiez")) {
        tableroImg->setBool("panelDiez", true);
        st.setInt(keys::SavePanel, 1);
    } else {
        tableroImg->setBool("panelDiez", false);
        st.setInt(keys::SavePanel, 0);
    }
}

void UltimasDiezBolas::describe(Reflection& r) {
    r.field("pararFor", pararFor);
    r.op("AnimaPanel", [this] { AnimaPanel(); });
    r.op("BorrarNumeros", [this] { BorrarNumeros(); });
}

void UltimasDiezBolas::requiredReferences(Requirements& r) const {
    r.need("diezUltimaImg", diezUltimaImg);
    r.need("diezUltima", diezUltima);
    r.need("tableroImg", tableroImg);
    r.need("traImgMascara", traImgMascara);
    r.need("ultimasDiez", ultimasDiez);
}

}  // namespace tombola
