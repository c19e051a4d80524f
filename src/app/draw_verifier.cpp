/*
 * Replays a recorded game part by part and compares the balls it draws with the recorded ones.
 * Records from another build, unfinished ones and those whose commitment does not match are turned
 * away first. Each part then gets a new HeadlessGame: its settings go into the store, the
 * generator is reseeded, the scene is loaded, and the inputs are fed in at their ticks. A store
 * observer notes each new ball by position in a map shared by the parts. The comparison runs once
 * the parts are through.
 */
#include "app/draw_verifier.hpp"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>
#include <sstream>

#include "app/headless_game.hpp"
#include "core/keys.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"
#include "record/draw_commitment.hpp"
#include "record/game_recorder.hpp"

namespace tombola::app {

namespace {

using record::GameRecord;
using record::RecordInput;
using Verdict = DrawVerifier::Result::Verdict;

// How long a replay may run past its last recorded event for the balls still
// due: a whole game's spin and call, with room to spare.
constexpr int64_t kGraceTicks = 60 * 120;

// The whole text must be the number: "1.5" passes, "1.5x" and empty text do not. from_chars
// ignores the locale, so the decimal mark is a point on every machine.
bool parseFloat(std::string_view s, float& out) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// A touch carries its coordinates in the target, as "10 20.5", split at the first space; other
// actions use the target to find an object. An input whose object is absent does nothing, and the
// replay goes on.
void apply(engine::Scene& scene, const RecordInput& in) {
    if (in.action == "touch") {
        const auto space = in.target.find(' ');
        float x = 0, y = 0;
        if (space != std::string::npos &&
            parseFloat(std::string_view(in.target).substr(0, space), x) &&
            parseFloat(std::string_view(in.target).substr(space + 1), y))
            scene.touch(x, y);
        return;
    }
    engine::Object* o = scene.find(in.target);
    if (!o) return;
    if (auto* b = o->get<engine::Button>()) {
        if (in.action == "press") b->press();
        if (in.action == "down") b->pressDown();
        if (in.action == "up") b->release();
        if (in.action == "click") b->click();
    }
    if (auto* s = o->get<engine::Slider>()) {
        if (in.action == "slide") s->setValue(static_cast<float>(in.value));
        if (in.action == "slide-down") s->pressDown();
        if (in.action == "slide-up") s->release();
    }
}

// Collects the numbers marked as drawn: the prefix followed by "42=i:1" adds 42, while "42=i:0"
// adds nothing. Lines of another form are skipped, as applySettings is the one to refuse them.
std::set<int> drawnIn(const std::string& settings) {
    std::set<int> out;
    std::istringstream in(settings);
    const std::string prefix(keys::ContinuaNumeroPrefix);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(prefix, 0) != 0) continue;
        const auto eq = line.find('=');
        if (eq == std::string::npos || line.substr(eq + 1) != "i:1") continue;
        int n = 0;
        const std::string num = line.substr(prefix.size(), eq - prefix.size());
        if (std::from_chars(num.data(), num.data() + num.size(), n).ec == std::errc())
            out.insert(n);
    }
    return out;
}

}  // namespace

// Reads lines of the form key=kind:text. In "speed=f:1.5" the '=' is at 5, the kind at 6, the
// colon at 7 and the text starts at 8. Lines before a bad one have already reached the sinks when
// this returns false.
bool DrawVerifier::applySettings(const std::string& settings,
                                 const std::function<void(const std::string&, int)>& setInt,
                                 const std::function<void(const std::string&, float)>& setFloat,
                                 float& timeScale, std::string& bad) {
    std::istringstream in(settings);
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        const auto eq = line.find('=');
        if (eq == std::string::npos || eq == 0 || line.size() < eq + 3 || line[eq + 2] != ':') {
            bad = line;
            return false;
        }
        const std::string key = line.substr(0, eq);
        const char kind = line[eq + 1];
        const std::string text = line.substr(eq + 3);
        if (kind == 'i') {
            int v = 0;
            const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
            // Keys starting with '@' are not store keys. The one accepted is @timescale, and just
            // as a float.
            if (r.ec != std::errc() || r.ptr != text.data() + text.size() || key[0] == '@') {
                bad = line;
                return false;
            }
            setInt(key, v);
        } else if (kind == 'f') {
            float v = 0;
            if (!parseFloat(text, v)) {
                bad = line;
                return false;
            }
            if (key == "@timescale")
                timeScale = v;
            else if (key[0] == '@') {
                bad = line;
                return false;
            } else
                setFloat(key, v);
        } else {
            bad = line;
            return false;
        }
    }
    return true;
}

DrawVerifier::Result DrawVerifier::verify(const GameRecord& g, const std::string& build) {
    Result res;
    if (g.build != build) {
        res.verdict = Verdict::OtherBuild;
        res.message = "this game was played by " + g.build + "; this is " + build +
                      ", which cannot replay it";
        return res;
    }
    // The verdict stays at its default, Unverifiable, so setting the message is enough here and in
    // the similar returns below.
    if (!g.finished || g.seed.empty()) {
        res.message =
            "the game is not over, so its seed is not revealed and it cannot be replayed yet";
        return res;
    }
    if (g.parts.empty()) {
        res.message = "the record holds no part of the game";
        return res;
    }
    // The commitment covers the settings of the first part; later parts are held to the record by
    // the drawnIn check in the loop.
    const std::string expected =
        record::DrawCommitment::commit(g.seed, g.build, g.parts.front().settings);
    if (expected != g.commitment) {
        res.verdict = Verdict::Differs;
        res.message =
            "the commitment " + g.commitment +
            " shown before the draw does not match the seed, build and settings (they give " +
            expected + ")";
        return res;
    }
    res.commitmentMatches = true;

    std::map<int, std::pair<int, int64_t>> replayed;  // position -> ball, tick
    const std::set<int> before = drawnIn(g.parts.front().settings);
    std::set<int> drawnSoFar = before;
    for (size_t k = 0; k < g.parts.size(); ++k) {
        const record::RecordPart& part = g.parts[k];
        // The number must equal the index because it picks the part's inputs, balls and seed.
        if (part.part != static_cast<int>(k)) {
            res.message = "the record's parts are not numbered 0, 1, 2...";
            return res;
        }
        // A resumed part must mark exactly the balls drawn before it. If the first part starts
        // with none and records 7 and 42, part 1 must mark 7 and 42 and no others.
        if (k > 0 && drawnIn(part.settings) != drawnSoFar) {
            res.verdict = Verdict::Differs;
            res.message =
                "part " + std::to_string(k) +
                " started from a saved game that does not hold the balls on record before it";
            break;
        }
        HeadlessGame::Options o;
        o.fixedVoices = true;
        o.record = false;
        o.frameDt = 1.0 / 60.0;
        HeadlessGame game(o);
        float timeScale = 1.0f;
        std::string bad;
        auto& st = game.store();
        if (!applySettings(
                part.settings, [&](const std::string& key, int v) { st.setInt(key, v); },
                [&](const std::string& key, float v) { st.setFloat(key, v); }, timeScale, bad)) {
            res.message =
                "part " + std::to_string(k) + " has a setting this build does not read: " + bad;
            return res;
        }
        engine::Engine& eng = game.engine();
        eng.setTimeScale(timeScale);
        // The observer holds this by reference, so it sees the value set after the scene has
        // loaded.
        uint64_t base = 0;
        st.setChangeObserver([&](std::string_view key) {
            if (key != keys::ContinuaNumeroBolas) return;
            // The new count is the ball's position. The ball itself is read at this moment, so
            // ContinuaUltima must already hold it when the count changes.
            const int count = st.getInt(keys::ContinuaNumeroBolas);
            // Counted as the recorder counts: within a frame, that frame's tick.
            const auto frames = static_cast<int64_t>(eng.frameCount() - base);
            // A count of 0 is no draw, and the first ball at a position is kept. Ten frames after
            // base, a draw inside a frame gets tick 10 and one between frames gets 11.
            if (count > 0 && !replayed.count(count))
                replayed[count] = {st.getInt(keys::ContinuaUltima),
                                   eng.inFrame() ? frames : frames + 1};
        });

        std::vector<const RecordInput*> inputs;
        int64_t lastTick = 0;
        int lastPosition = 0;
        for (const RecordInput& in : g.inputs)
            if (in.part == part.part) {
                inputs.push_back(&in);
                lastTick = std::max(lastTick, in.tick);
            }
        // Inputs are handed out through the single index next, so they must be in seq order; equal
        // numbers keep their order in the record.
        std::stable_sort(inputs.begin(), inputs.end(),
                         [](auto* a, auto* b) { return a->seq < b->seq; });
        for (const record::RecordBall& b : g.balls)
            if (b.part == part.part) {
                lastTick = std::max(lastTick, b.tick);
                lastPosition = std::max(lastPosition, b.position);
            }

        // Comes before the scene loads, so random numbers taken during loading already follow the
        // part's seed.
        eng.rng().reseed(record::DrawCommitment::partSeed(g.seed, part.part));
        if (!eng.loadSceneNow(record::GameRecorder::kGameScene)) {
            res.message = "this build has no game scene";
            return res;
        }
        base = eng.frameCount();
        size_t next = 0;
        // Gives the phase 1 inputs of the current tick from within the frame; phase 0 inputs go in
        // before it, in the loop below. Both advance the same next, so an input is applied once.
        eng.setInputHook([&](engine::Engine& e) {
            const auto tick = static_cast<int64_t>(e.frameCount() - base);
            while (next < inputs.size() && inputs[next]->tick == tick && inputs[next]->phase == 1 &&
                   e.scene())
                apply(*e.scene(), *inputs[next++]);
        });
        // Past the last event only while a ball on record is still to come.
        const int64_t stop = lastTick + kGraceTicks;
        for (int64_t tick = 1;; ++tick) {
            const bool eventsLeft = next < inputs.size();
            const bool ballsLeft = lastPosition > 0 && !replayed.count(lastPosition);
            // The part is over when its inputs are used up, its last recorded ball has been drawn
            // and its last recorded tick has run.
            if (!eventsLeft && !ballsLeft && tick > lastTick) break;
            // Ends a replay that does not reach its last ball: with the last event at tick 1000,
            // it stops after tick 8200.
            if (tick > stop) break;
            // Inputs that came between two ticks, or that the replay skipped by
            // falling out of step, are given before the tick as they were.
            while (next < inputs.size() &&
                   (inputs[next]->tick < tick ||
                    (inputs[next]->tick == tick && inputs[next]->phase == 0)) &&
                   eng.scene())
                apply(*eng.scene(), *inputs[next++]);
            eng.frame(1.0 / 60.0);
        }
        // Both callbacks refer to locals that are destroyed before game is, so they are removed
        // while those still exist.
        st.setChangeObserver(nullptr);
        eng.setInputHook(nullptr);
        // Adds the recorded balls, not the replayed ones, since the next part's settings are
        // checked against the record.
        for (const record::RecordBall& b : g.balls)
            if (b.part == part.part) drawnSoFar.insert(b.ball);
    }

    int matched = 0;
    const BallCheck* first = nullptr;
    for (const record::RecordBall& b : g.balls) {
        BallCheck c;
        c.position = b.position;
        c.recorded = b.ball;
        c.recordedTick = b.tick;
        // A position the replay did not reach keeps 0 as its ball and tick.
        if (auto it = replayed.find(b.position); it != replayed.end()) {
            c.replayed = it->second.first;
            c.replayedTick = it->second.second;
        }
        res.balls.push_back(c);
    }
    // A separate loop, because first points into res.balls and a later push_back could move the
    // elements. Only the balls decide a match; a different tick alone does not.
    for (const BallCheck& c : res.balls) {
        if (c.matches())
            ++matched;
        else if (!first)
            first = &c;
    }
    // Keeps the message of a part that started from the wrong balls. The replay stopped there, so
    // the check below could blame a ball that was not replayed.
    if (res.verdict == Verdict::Differs && !res.message.empty()) return res;
    if (first) {
        res.verdict = Verdict::Differs;
        res.message = "ball " + std::to_string(first->position) + " differs: the record says " +
                      std::to_string(first->recorded) + ", the replay drew " +
                      (first->replayed ? std::to_string(first->replayed) : std::string("no ball"));
        return res;
    }
    res.verdict = Verdict::Verified;
    res.message = "verified: " + std::to_string(matched) + " of " +
                  std::to_string(res.balls.size()) + " balls";
    return res;
}

}  // namespace tombola::app
