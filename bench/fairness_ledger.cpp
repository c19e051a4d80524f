/*
 * Keeps game outcomes in a map in memory and in an append-only text file, both keyed by set, kind
 * and seed. The constructor replays the file into the map, taking only lines whose first field
 * equals the given drum fingerprint. Later reads come from the map alone, while each new outcome
 * goes to both under one mutex. The fingerprint is a running hash over the drum model's parts and
 * constants.
 */
#include "fairness_ledger.hpp"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "core/ball_mass.hpp"
#include "scenes/drum_model.hpp"

namespace tombola::bench {

namespace {

std::string keyOf(const std::string& set, const std::string& kind) { return set + " " + kind; }

// FNV-1a over raw bytes: the fingerprint only has to change when the drum does.
struct Hash {
    uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, size_t n) {
        const auto* c = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ c[i]) * 1099511628211ull;
    }
    template <class T>
    void value(const T& v) {
        bytes(&v, sizeof v);
    }
    // Goes field by field because the raw bytes of a mesh pointer or a vector would hash
    // addresses, not contents, and differ between runs.
    void shape(const engine::ShapeDesc& s) {
        value(s.kind);
        value(s.radius);
        value(s.halfExtents);
        if (s.mesh) {
            bytes(s.mesh->vertices.data(), s.mesh->vertices.size() * sizeof(engine::PhysVec3));
            bytes(s.mesh->indices.data(), s.mesh->indices.size() * sizeof(uint32_t));
        }
        // Recurses, so a compound's nested shapes count along with their local placement.
        for (const auto& c : s.children) {
            value(c.local);
            shape(c.shape);
        }
    }
};

}  // namespace

FairnessLedger::FairnessLedger(std::filesystem::path file, std::string drum)
    : file_(std::move(file)), drum_(std::move(drum)) {
    std::ifstream in(file_);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string lineDrum, set, kind, rest;
        uint64_t seed = 0;
        // The balls must form one field without spaces, such as 7,12,3, since only one token is
        // read into rest.
        if (!(fields >> lineDrum >> set >> kind >> seed >> rest) ||
            (kind != "first" && kind != "whole")) {
            ++unreadable_;
            continue;
        }
        // Another drum's results stay in the file and don't count as unreadable.
        if (lineDrum != drum_) continue;
        Outcome o;
        if (rest == "FAIL") {
            std::getline(fields, o.failure);
            // A non-empty failure is what marks a failed game, so a bare FAIL still needs some
            // text.
            if (o.failure.empty()) o.failure = "failed";
        } else {
            std::istringstream balls(rest);
            std::string b;
            while (std::getline(balls, b, ',')) o.order.push_back(std::atoi(b.c_str()));
        }
        // The last line for a seed wins, which lets a replayed game override its earlier failure
        // without rewriting the file.
        byKey_[keyOf(set, kind)][seed] = std::move(o);
    }
}

FairnessLedger::Games FairnessLedger::games(const std::string& set, const std::string& kind) const {
    std::lock_guard lock(mutex_);
    auto it = byKey_.find(keyOf(set, kind));
    return it == byKey_.end() ? Games{} : it->second;
}

void FairnessLedger::add(const std::string& set, const std::string& kind, uint64_t seed,
                         const Outcome& outcome) {
    std::string line = drum_ + " " + set + " " + kind + " " + std::to_string(seed) + " ";
    if (!outcome.failure.empty() || outcome.order.empty()) {
        std::string why = outcome.failure.empty() ? "no ball" : outcome.failure;
        // A line break in the reason would split the entry into two lines on reading.
        for (char& c : why)
            if (c == '\n') c = ' ';
        line += "FAIL " + why;
    } else {
        for (size_t i = 0; i < outcome.order.size(); ++i)
            line += (i ? "," : "") + std::to_string(outcome.order[i]);
    }
    // Held through the write, so lines from parallel games can't interleave.
    std::lock_guard lock(mutex_);
    byKey_[keyOf(set, kind)][seed] = outcome;
    std::error_code ec;
    // An error here doesn't throw; the stream check below reports an unwritable file.
    std::filesystem::create_directories(file_.parent_path(), ec);
    std::ofstream out(file_, std::ios::app);
    out << line << '\n';
    out.flush();
    if (!out) std::fprintf(stderr, "fairness: cannot write %s\n", file_.c_str());
}

// The hash depends on order: moving or adding a value here changes the fingerprint and starts
// every count anew.
std::string FairnessLedger::drumFingerprint() {
    const scenes::DrumModel model;
    Hash h;
    // Raised whenever the way a new set is laid in the drum changes.
    constexpr int kSetUp = 2;  // 2: the balls trade places at random
    h.value(kSetUp);
    for (const auto& p : model.parts()) {
        h.bytes(p.name.data(), p.name.size());
        h.shape(p.shape);
        h.value(p.pose);
        h.value(p.inCage);
        h.value(p.kinematic);
        h.value(p.trigger);
        h.value(p.material);
    }
    using M = scenes::DrumModel;
    // The masses the game itself draws its balls' masses from.
    for (float v : {M::kBallRadius, kBallMassMin, kBallMassMax, M::kBallMaterial.friction,
                    M::kBallMaterial.restitution, M::kBallLinearDamping, M::kBallAngularDamping,
                    M::kTurnRate})
        h.value(v);
    // Sixteen hex digits and the terminator.
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h.h));
    return buf;
}

}  // namespace tombola::bench
