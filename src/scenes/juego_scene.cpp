#include "scenes/juego_scene.hpp"

#include <array>

#include "adverts/control_publicidad.hpp"
#include "adverts/publicidad_on.hpp"
#include "adverts/vista_publicidad.hpp"
#include "core/keys.hpp"
#include "draw/bola.hpp"
#include "draw/cuenco.hpp"
#include "draw/ultimas_diez_bolas.hpp"
#include "drum/bombo.hpp"
#include "drum/par_impar.hpp"
#include "drum/speed_bombo.hpp"
#include "drum/vueltas.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/config/app_config.hpp"
#include "engine/core/animator.hpp"
#include "engine/core/camera.hpp"
#include "engine/core/engine.hpp"
#include "engine/store/settings_store.hpp"
#include "engine/ui/text.hpp"
#include "game/continuar.hpp"
#include "game/toque.hpp"
#include "scenes/drum_model.hpp"
#include "scenes/juego_board.hpp"
#include "scenes/juego_call.hpp"
#include "scenes/juego_drum.hpp"
#include "scenes/juego_layout.hpp"
#include "scenes/juego_looks.hpp"
#include "scenes/juego_panel.hpp"
#include "scenes/juego_screen_layout.hpp"
#include "scenes/juego_ui.hpp"
#include "scenes/layout_kit.hpp"
#include "scenes/panel_drivers.hpp"
#include "scenes/saving_notice.hpp"
#include "scenes/sound_effects.hpp"
#include "scenes/ui_factory.hpp"
#include "scenes/voice_sets.hpp"
#include "settings/bola_color.hpp"

namespace tombola::scenes {

using namespace engine;

namespace {

const DrumModel& drumModel() {
    static const DrumModel model;
    return model;
}

}  // namespace

namespace {

// The house adverts on screen: a strip at the top, and a full-screen panel
// over everything with a close button and the seconds it has left.
void addAdvertView(Scene& s) {
    Object& root = s.create("vistaPublicidad");
    auto& view = root.add<VistaPublicidad>();
    Object& strip = ui::layer(s, "bannerPublicidad", &root, 90);
    auto& stripBack = s.create("fondoBanner", &strip).add<Image>();
    stripBack.rect = {960, 25, 1920, 50};
    stripBack.color = Color{0.95f, 0.8f, 0.2f, 0.97f};
    auto& stripText =
        ui::label(s, "texBanner", &strip, {960, 25, 1800, 46}, "", 30, Color{0.1f, 0.1f, 0.2f, 1});
    Object& full = ui::layer(s, "pantallaPublicidad", &root, 95);
    auto& fullBack = s.create("fondoPantallaPublicidad", &full).add<Image>();
    fullBack.rect = {960, 540, 1920, 1080};
    fullBack.color = Color{0.05f, 0.1f, 0.3f, 0.98f};
    // The panel takes every touch while it is up.
    s.create("bloqueoPublicidad", &full).add<Button>().rect = {960, 540, 1920, 1080};
    auto& fullText = ui::label(s, "texPantallaPublicidad", &full, {960, 480, 1700, 300}, "", 48);
    fullText.wrap = true;
    auto& seconds = ui::label(s, "texCuentaPublicidad", &full, {1800, 80, 120, 80}, "", 48);
    Button& close = ui::button(s, "btnCerrarPublicidad", &full, {960, 800, 320, 130}, "roundRect",
                               colors::green);
    ui::label(s, "texCerrarPublicidad", &close.object(), close.rect, "X", 64);
    close.order = 3;
    close.onClick.push_back([v = Ref<VistaPublicidad>(&view)] {
        if (v) v->Cerrar();
    });
    view.banner = strip.get<Layer>();
    view.bannerText = &stripText;
    view.pantalla = full.get<Layer>();
    view.pantallaText = &fullText;
    view.cuentaAtras = &seconds;
    strip.get<Layer>()->shown = false;
    full.get<Layer>()->shown = false;
}

}  // namespace

void addAdvertController(Scene& s) {
    auto& adverts = s.create("controlPublicidad").add<ControlPublicidad>();
    if (const AppConfig* cfg = s.engine().config()) {
        adverts.cuenta = cfg->adverts.account;
        adverts.bannerUnit = cfg->adverts.bannerUnit;
        adverts.pantallaUnit = cfg->adverts.fullScreenUnit;
    }
    // After the controller, so an advert it shows is on screen that same frame.
    addAdvertView(s);
}

void addConnectionNotice(Scene& s) {
    Object& notice = ui::layer(s, "avisoConexion", nullptr, 40);
    auto& back = s.create("fondoAviso", &notice).add<Image>();
    back.rect = {960, 540, 1700, 420};
    back.picture = "ui/cartel";
    back.color = Color{0.1f, 0.05f, 0.05f, 0.96f};
    // A touch on the notice reaches nothing under it.
    s.find("fondoAviso")->add<Button>().rect = back.rect;
    auto& text = s.create("TexAviso", &notice).add<Text>();
    text.rect = {960, 480, 1640, 240};
    text.fontSize = 30;
    text.order = 2;
    text.wrap = true;
    Button& ok =
        ui::button(s, "btnAvisoExit", &notice, {960, 660, 260, 100}, "ui/btnSi", colors::green);
    ui::label(s, "texAvisoExit", &ok.object(), {960, 660, 260, 100}, "OK", 48);
    auto& watch = notice.add<PublicidadOn>();
    ok.onClick.push_back([w = Ref<PublicidadOn>(&watch)] {
        if (w) w->AvisoExit();
    });
}

namespace {

// The templates each component instantiates, by the name the scene keeps them under.
template <class C>
struct TemplateRow {
    const engine::ObjectTemplate* C::*field;
    const char* name;
};
const TemplateRow<Bombo> kBallSets[] = {
    {&Bombo::bolas75, "bolas75"},           {&Bombo::bolas90, "bolas90"},
    {&Bombo::bolas100, "bolas100"},         {&Bombo::bolasCustom, "bolasCustom"},
    {&Bombo::bolas75L, "bolas75L"},         {&Bombo::bolas90L, "bolas90L"},
    {&Bombo::bolasCustomL, "bolasCustomL"},
};
const TemplateRow<Cuenco> kBowlTemplates[] = {
    {&Cuenco::luzMarcador, "luzMarcador"}, {&Cuenco::audIngles, "audIngles"},
    {&Cuenco::audEspain, "audEspain"},     {&Cuenco::audPortu, "audPortu"},
    {&Cuenco::audFran, "audFran"},         {&Cuenco::audInglesL, "audInglesL"},
    {&Cuenco::audEspainL, "audEspainL"},   {&Cuenco::audPortuL, "audPortuL"},
    {&Cuenco::audFranL, "audFranL"},       {&Cuenco::audLetraIn, "audLetraIn"},
    {&Cuenco::audLetraEs, "audLetraEs"},   {&Cuenco::audLetraPo, "audLetraPo"},
    {&Cuenco::audLetraFr, "audLetraFr"},
};

template <class C, size_t N>
void takeTemplates(const Scene& s, C& component, const TemplateRow<C> (&rows)[N]) {
    for (const TemplateRow<C>& row : rows) component.*row.field = s.findTemplate(row.name);
}

// The drum's parts the drum component works, by the part it keeps them as.
struct DrumPartRow {
    engine::Ref<engine::Object> Bombo::*field;
    engine::Object* DrumRefs::*part;
};
const DrumPartRow kDrumParts[] = {
    {&Bombo::animaBombo, &DrumRefs::animaBombo}, {&Bombo::tapaBombo, &DrumRefs::tapaBombo},
    {&Bombo::rampa, &DrumRefs::rampa},           {&Bombo::topes, &DrumRefs::topes},
    {&Bombo::rejaBombo, &DrumRefs::rejaBombo},   {&Bombo::tapaTobera, &DrumRefs::tapaTobera},
};

// The carrier's waypoints past the camera, by the name the bowl keeps them as.
struct WaypointRow {
    const char* name;
    Vec3 at;
    engine::Ref<engine::Object> Cuenco::*field;
};
const WaypointRow kWaypoints[] = {
    {"desvio", layout::kDesvio, &Cuenco::desvio},
    {"desvio1", layout::kDesvio1, &Cuenco::desvio1},
    {"desvio2", layout::kDesvio2, &Cuenco::desvio2},
};

// The scene's objects that components keep, made before those components exist.
struct Stage {
    Object* bowlCameraObject = nullptr;
    Camera* bowlCamera = nullptr;
    Camera* drumCamera = nullptr;
    Object* counter = nullptr;
    Text* count = nullptr;
    Text* total = nullptr;
    Object* carrier = nullptr;
    std::array<Object*, std::size(kWaypoints)> waypoints{};
};

// The bowl camera moves in from an opening view once the drum is filled; the
// drum camera looks into the chute.
void buildCameras(Scene& s, const DrumRefs& drum, Stage& stage) {
    Object& cam1 = s.create("camaraUno");
    auto& camera1 = cam1.add<Camera>();
    camera1.depth = 1;
    auto& camMove = cam1.add<Animator>();
    camMove.setInteger("camaraMueve", 0);
    camMove.setDriver(moveOnInt("camaraMueve", 1, layout::kBowlCameraIntroPos, {8, 20, 0},
                                layout::kBowlCameraPos, {0, 0, 0}, 1.5));
    Object& cam2 = s.create("camaraDos");
    auto& camera2 = cam2.add<Camera>();
    cam2.setPosition(drum.frame->position() + layout::kDrumCameraOffset);
    camera2.setEnabled(false);
    stage.bowlCameraObject = &cam1;
    stage.bowlCamera = &camera1;
    stage.drumCamera = &camera2;
}

// The counter display beside the drum, low: the called-number panel has the
// top left corner. The count reads as a count ("14 / 75"), smaller than the call.
void buildCounter(Scene& s, const DrumRefs& drum, Stage& stage) {
    Object& counter = s.create("marcador");
    counter.setPosition(drum.frame->position() + Vec3{-7.0f, -1.5f, 0.0f});
    auto worldText = [&](const char* name, Vec3 at, Rect r, float size, TextAlign align) -> Text& {
        Object& o = s.create(name, &counter);
        o.setLocalPosition(at);
        auto& t = o.add<Text>();
        t.worldSpace = true;
        t.rect = r;
        t.fontSize = size;
        t.align = align;
        return t;
    };
    stage.counter = &counter;
    stage.count = &worldText("texMarcador", {-0.7f, 0, 0}, {0, 0, 2, 1.4f}, 1.1f, TextAlign::Right);
    stage.count->content = "0";
    stage.total =
        &worldText("texMarcadorTotal", {1.5f, -0.1f, 0}, {0, 0, 2.4f, 1.2f}, 0.7f, TextAlign::Left);
}

// The carrier that takes each ball past the camera, and its waypoints.
void buildCarrier(Scene& s, Stage& stage) {
    Object& carrier = s.create("mover");
    carrier.setPosition(layout::kCarrierHome);
    carrier.add<Animator>().setBool("mover", false);
    stage.carrier = &carrier;
    for (size_t i = 0; i < std::size(kWaypoints); ++i) {
        Object& o = s.create(kWaypoints[i].name);
        o.setPosition(kWaypoints[i].at);
        stage.waypoints[i] = &o;
    }
}

void wireDrum(const Scene& s, Bombo& bombo, const DrumRefs& drum, const BoardRefs& board,
              const Stage& stage) {
    for (const DrumPartRow& row : kDrumParts) bombo.*row.field = drum.*row.part;
    bombo.tableroBolas = board.tableroBolas;
    bombo.tablero100 = board.tablero100;
    bombo.tablero100L = board.tablero100L;
    bombo.tapaTablero = board.tapaTablero;
    bombo.marcador = stage.counter;
    bombo.camara = stage.bowlCameraObject;
    bombo.bomboLimite = drum.bomboLimite->get<Collider>();
    takeTemplates(s, bombo, kBallSets);
}

void wireBowl(const Scene& s, Cuenco& cuenco, const DrumRefs& drum, const BoardRefs& board,
              const Stage& stage) {
    cuenco.mover = stage.carrier;
    cuenco.camaraUno = stage.bowlCamera;
    cuenco.camaraDos = stage.drumCamera;
    cuenco.texMarcador = stage.count;
    cuenco.texMarcadorTotal = stage.total;
    cuenco.marcador = stage.counter;
    for (size_t i = 0; i < std::size(kWaypoints); ++i)
        cuenco.*kWaypoints[i].field = stage.waypoints[i];
    cuenco.bomboPosi = drum.bomboCentro;
    cuenco.audLanzar = SoundEffects::get().launch;
    cuenco.tablePadre = board.tablePadre;
    takeTemplates(s, cuenco, kBowlTemplates);
}

}  // namespace

void buildJuegoScene(Scene& s) {
    const DrumModel& model = drumModel();
    const SoundEffects& fx = SoundEffects::get();

    DrumRefs drum = buildDrum(s, model);
    addBallSetTemplates(s, model);
    BoardRefs board = buildBoard(s);
    addLightTemplate(s);
    addVoiceTemplates(s);
    Stage stage;
    buildCameras(s, drum, stage);
    buildCounter(s, drum, stage);
    buildCarrier(s, stage);

    // Components. Declaration order is start order.
    addAdvertController(s);
    addConnectionNotice(s);
    addSavingNotice(s);
    Object& toqueObj = s.create("toque");
    auto& toque = toqueObj.add<Toque>();
    toqueObj.add<SoundSource>(fx.click, 0.8f);

    auto& bombo = drum.toberaCollider->add<Bombo>();
    drum.toberaCollider->add<ParImpar>();
    auto& cuenco = drum.cuenco->add<Cuenco>();
    Object& vueltasObj = s.create("vueltas");
    auto& vueltas = vueltasObj.add<Vueltas>();
    Object& speedObj = s.create("speedBombo");
    auto& speed = speedObj.add<SpeedBombo>();
    buildLastTenPanel(s);
    // The custom balls' colour, painted from the store as the game starts.
    s.create("bolaColor").add<BolaColor>().matColor = makeMaterial(colors::white);
    Object& continuarObj = s.create("continuar");
    auto& continuar = continuarObj.add<Continuar>();
    continuar.scrBombo = &bombo;
    continuar.scrToque = &toque;
    continuar.tableroObjetivo = board.tableroBolas;
    continuar.tablero = board.tablePadre;
    continuar.luzTablero = s.findTemplate("luzMarcador");
    // The custom ball colour tints the custom pictures on the board and panel.
    const SettingsStore& st = s.engine().store();
    const Color custom{st.getFloat(keys::ColorRojo), st.getFloat(keys::ColorVerde),
                       st.getFloat(keys::ColorAzul), 1};
    continuar.imgColor = custom;
    Object& tapObj = s.create("toqueBola");
    auto& tap = tapObj.add<Bola>();
    tap.scrCuenco = &cuenco;
    // A touch that no button took may be the tap on the resting ball.
    s.setTouchHandler([t = Ref<Bola>(&tap)](float, float) {
        if (t) t->TapSelect();
    });

    bombo.scrToque = &toque;
    bombo.scrCuenco = &cuenco;
    wireDrum(s, bombo, drum, board, stage);
    cuenco.scrBombo = &bombo;
    cuenco.scrToque = &toque;
    cuenco.imgColor = continuar.imgColor;
    wireBowl(s, cuenco, drum, board, stage);
    toque.scrBombo = &bombo;
    toque.scrCuenco = &cuenco;

    // The drum's turn event runs the turn countdown.
    drum.bombo->get<Animator>()->bindEvent("NumeroVuelta", [v = Ref<Vueltas>(&vueltas)] {
        if (v) v->NumeroVuelta();
    });

    buildGameUi(s, {&toque, &bombo, &cuenco, &speed, &vueltas, &continuar});
    buildCallPanel(s, cuenco);

    // A draw is in progress from GO until its ball rests before the camera
    // or lies on the board; the connection notice waits for its end.
    if (auto* watch = s.findComponent<PublicidadOn>())
        watch->ocupado = [c = Ref<Cuenco>(&cuenco)] { return c && c->drawInProgress(); };
    buildDrumLooks(s, drum, *s.find("botones"));
    cuenco.texNewGame = s.find("texNewGame");
    if (Object* o = s.find("texBtnCancel")) cuenco.texBtnCancel = o->get<Text>();
    if (Object* o = s.find("texBtnRepiteFin")) cuenco.texBtnRepiteFin = o->get<Text>();
    addBoardCamera(s);
    addDrumViewCamera(s);
    installLayout(s, layOutJuego);
}

}  // namespace tombola::scenes
