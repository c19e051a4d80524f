/*
 * Turns a played game into journal rows, driven by callbacks hooked up in the constructor.
 * Building the game scene picks the record to continue or opens a new one and reseeds the
 * generator; the loaded scene then fixes the frame that ticks are counted from. After that, a rise
 * of the stored ball count adds a ball and an engine input adds an input row. game_ steers all of
 * it: 0 means no game is being played, -1 a game played without a record, and a positive value is
 * the id its rows go under.
 */
#include "record/game_recorder.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "core/codes.hpp"
#include "core/keys.hpp"
#include "engine/audio/letters.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/store/settings_store.hpp"
#include "engine/ui/text.hpp"
#include "record/draw_commitment.hpp"

#ifndef TOMBOLA_VERSION
#define TOMBOLA_VERSION "0"
#endif
#ifndef TOMBOLA_PLATFORM
#define TOMBOLA_PLATFORM "unknown platform"
#endif

namespace tombola::record {

using engine::SettingsStore;

GameRecorder::GameRecorder(engine::Engine& engine, SettingsStore& store, Options options)
    : engine_(engine), store_(store), options_(std::move(options)), journal_(store) {
    if (options_.build.empty()) options_.build = thisBuild();
    engine_.addSceneSetup([this](engine::Scene& s) { sceneStarting(s); });
    engine_.onSceneLoaded([this](engine::Engine&) { sceneLoaded(); });
    engine_.addFrameStartHook([this](engine::Engine& e) {
        if (game_ == 0) return;
        // Also runs when game_ is -1. This sum is what dates the balls in game time, so it follows
        // the engine's frame time and not the wall clock.
        partTime_ += e.deltaTime();
        // Inputs that wrote nothing of their own reach the disk a frame later.
        if (journal_.hasPending()) store_.commitPending();
    });
    store_.setChangeObserver([this](std::string_view key) { keyChanged(key); });
    engine_.setInputObserver(
        [this](const engine::Engine::Input& in) { input(in.action, in.target, in.value); });
}

GameRecorder::~GameRecorder() {
    engine_.setInputObserver(nullptr);
    store_.setChangeObserver(nullptr);
}

std::string GameRecorder::thisBuild() {
    // As --version names it: the version, the system and the compiler, all of
    // which decide how the floating-point physics comes out.
    return std::string("tombola ") + TOMBOLA_VERSION + " (" + TOMBOLA_PLATFORM + ")";
}

std::string GameRecorder::utcNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t secs = std::chrono::system_clock::to_time_t(now);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[40];
    const size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    // Written over the terminator strftime left at n; the padding turns 7 ms into ".007Z".
    std::snprintf(buf + n, sizeof buf - n, ".%03dZ", static_cast<int>(ms));
    return buf;
}

std::string GameRecorder::settingsText(const SettingsStore& store, float timeScale) {
    std::string out;
    for (const auto& [key, value] : store.snapshot()) out += key + "=" + value + "\n";
    char buf[32];
    // Nine significant digits are enough to read any float back exactly, so a replay gets the same
    // clock speed.
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(timeScale));
    out += std::string("@timescale=f:") + buf + "\n";
    return out;
}

std::string GameRecorder::describeSet(const SettingsStore& st) {
    const int set = st.getInt(keys::SaveNumeroBolas);
    std::string out;
    if (set == code(BallSet::Letters)) {
        out = "letters";
        std::string gone;
        for (int i = 0; i < kLetterCount; ++i)
            if (st.getInt(keys::EliminaLetra(i)) == 1)
                gone += (gone.empty() ? "" : ", ") + std::string(engine::Letters::display(i));
        if (!gone.empty()) out += " without " + gone;
        // Letter sets end here: the parity words below apply only to number sets.
        return out;
    }
    if (set == code(BallSet::Balls75))
        out = "75";
    else if (set == code(BallSet::Balls90))
        out = "90";
    else
        out = "range " + std::to_string(std::max(1, st.getInt(keys::SaveBolaSelecMin))) + "-" +
              std::to_string(st.getInt(keys::SaveBolaSelec));
    const int parity = st.getInt(keys::SaveParImpar);
    if (parity == code(Parity::Even)) out += " even";
    if (parity == code(Parity::Odd)) out += " odd";
    return out;
}

std::string GameRecorder::languageCode(const SettingsStore& st) {
    static const char* codes[] = {"en", "es", "pt", "fr"};
    const int lang = st.getInt(keys::SaveIdioma);
    return lang >= 0 && lang < kLanguageCount ? codes[lang] : "en";
}

// Each later count replaces the one before when it is at least 1. With 90 selected, 41 in
// BolasRango and 20 in BolasParImpar the answer is 20; with both of those at 0 it is 90.
int GameRecorder::ballsInPlay(const SettingsStore& st) {
    int inPlay = st.getInt(keys::SaveBolaSelec);
    if (st.getInt(keys::BolasRango) >= 1) inPlay = st.getInt(keys::BolasRango);
    if (st.getInt(keys::BolasParImpar) >= 1) inPlay = st.getInt(keys::BolasParImpar);
    return inPlay;
}

void GameRecorder::sceneStarting(engine::Scene& scene) {
    if (scene.name() != kGameScene) {
        // Leaving the game scene stops the part's clock and makes the key and input observers
        // ignore what follows.
        game_ = 0;
        return;
    }
    const bool resume = store_.getInt(keys::SaveContinuar) == 1;
    const int drawn = store_.getInt(keys::ContinuaNumeroBolas);
    std::optional<GameRecord> open;
    if (resume && journal_.available()) open = journal_.newestUnfinished();
    // Taken before anything is opened, because the same text goes into the part's row and, for a
    // new game, into the commitment; the two must match for the code to be checked later.
    const std::string settings = settingsText(store_, engine_.timeScale());
    std::string seed;
    // The record is continued only if it holds exactly as many balls as the saved game has drawn.
    // With 12 drawn and 11 on record, a new record starts instead, as the positions would no
    // longer line up.
    if (open && open->ballCount == drawn && !open->parts.empty() &&
        DrawCommitment::isSeed(open->seed)) {
        // The saved game goes on: the next part of the same record.
        game_ = open->id;
        part_ = open->parts.back().part + 1;
        seed = open->seed;
        commitment_ = open->commitment;
        position_ = open->ballCount;
        // Game time resumes from the last recorded ball, not from the moment play stopped: after a
        // last ball at 62.5 s, one drawn 3 s into this part is dated 65.5.
        gameTimeBefore_ = open->balls.empty() ? 0.0 : open->balls.back().gameTime;
        journal_.startPart(game_, RecordPart{part_, utcNow(), settings});
        // The highest number is searched for, so the order the inputs were loaded in does not
        // matter; with no inputs the numbering starts at 0.
        int last = -1;
        for (const RecordInput& in : open->inputs) last = std::max(last, in.seq);
        nextSeq_ = last + 1;
    } else {
        // A new game, or a saved one from before its record (it starts one here).
        if (options_.reproducible || engine_.rng().reproducible()) {
            // A 256-bit seed needs four 64-bit draws. They advance the engine's generator, which
            // is harmless to the draw because it is reseeded at the end.
            uint64_t words[4];
            for (auto& w : words) w = engine_.rng().next();
            seed = DrawCommitment::seedFromNumbers(words);
        } else {
            seed = DrawCommitment::newSeed();
        }
        GameRecord head;
        head.startedUtc = utcNow();
        head.ballSet = describeSet(store_);
        head.language = languageCode(store_);
        head.build = options_.build;
        head.seed = seed;
        head.commitment = DrawCommitment::commit(seed, head.build, settings);
        part_ = 0;
        // A resumed game without a matching record counts its earlier balls as already seen: with
        // 12 drawn, the first ball recorded is number 13.
        position_ = resume ? drawn : 0;
        gameTimeBefore_ = 0;
        nextSeq_ = 0;
        commitment_ = head.commitment;
        game_ = journal_.startGame(head, RecordPart{0, head.startedUtc, settings});
        // Without a database the game is still seeded the same way; only nothing is kept.
        if (game_ == 0) game_ = -1;
    }
    finished_ = false;
    partTime_ = 0;
    store_.commitPending();
    // Comes after the seed words were drawn, so the part's numbers depend only on the seed and the
    // part number, not on how far the generator had run. A resumed part gets a different sequence
    // from the one before it.
    engine_.rng().reseed(DrawCommitment::partSeed(seed, part_));
}

void GameRecorder::sceneLoaded() {
    if (game_ == 0) return;
    // Needed before the first input or ball, as tickNow measures from here. It runs for unrecorded
    // games too, which still show their code.
    partStartFrame_ = engine_.frameCount();
    engine::Scene* scene = engine_.scene();
    if (!scene) return;
    if (engine::Object* o = scene->find(kCommitmentLabel)) {
        if (auto* t = o->get<engine::Text>()) t->content = "Draw code " + commitment_;
        // Shown only while no ball is out; a resumed game with balls drawn keeps it hidden.
        o->setActive(position_ == 0);
    }
}

// With the part starting at frame 100 and the count now at 101, a call inside the frame gives tick
// 1, phase 1; a call after that frame gives tick 2, phase 0, since it can only affect the next
// one.
int64_t GameRecorder::tickNow(int& phase) const {
    // Ticks count the frames of the part: the first frame after the scene was built is tick 1.
    const auto frames = static_cast<int64_t>(engine_.frameCount() - partStartFrame_);
    phase = engine_.inFrame() ? 1 : 0;
    return engine_.inFrame() ? frames : frames + 1;
}

void GameRecorder::keyChanged(std::string_view key) {
    if (game_ == 0 || key != keys::ContinuaNumeroBolas) return;
    const int count = store_.getInt(keys::ContinuaNumeroBolas);
    // An unchanged count stops here too, so writing the same count twice adds no second ball.
    if (count <= position_) return;  // the count going back to 0 ends nothing on record
    position_ = count;
    int phase = 0;
    RecordBall b;
    b.position = count;
    // Read the moment the count changes, so the game must store the ball's number before it raises
    // the count.
    b.ball = store_.getInt(keys::ContinuaUltima);
    b.part = part_;
    b.tick = tickNow(phase);
    b.gameTime = gameTimeBefore_ + partTime_;
    b.calledUtc = utcNow();
    // The count is compared with the settings as they stand now, and the flag travels with the
    // ball, so the last ball and the end of the game are queued together.
    const bool finishes = count >= ballsInPlay(store_);
    finished_ = finished_ || finishes;
    // Queued now, written in the transaction of the write that drew it.
    if (game_ > 0) journal_.addBall(game_, b, finishes);
    if (position_ == 1)
        if (engine::Scene* scene = engine_.scene())
            if (engine::Object* o = scene->find(kCommitmentLabel)) o->setActive(false);
}

void GameRecorder::input(std::string_view action, std::string_view target, double value) {
    // Unlike keyChanged, this also turns away -1: without a record an input has nothing to update.
    if (game_ <= 0 || !engine_.scene() || engine_.scene()->name() != kGameScene) return;
    RecordInput in;
    // Runs on across parts, so it orders the inputs of the whole game while ticks start again with
    // each part.
    in.seq = nextSeq_++;
    in.part = part_;
    in.tick = tickNow(in.phase);
    in.action = std::string(action);
    in.target = std::string(target);
    in.value = value;
    // Queued: it goes to disk with the first write it causes (a slider's
    // setting, a drawn ball), or at the next frame's start, whichever comes
    // first, so no ball is ever on disk without the inputs before it.
    journal_.addInput(game_, in);
}

}  // namespace tombola::record
