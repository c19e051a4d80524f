/*
 * Computes the game's sound effects sample by sample and keeps them as one shared set. Each effect
 * is a function of time in seconds, which make calls once per sample, in order, to fill a clip.
 * One noise source runs through all the noisy effects, so adding, removing or reordering one
 * changes the noise in those after it.
 */
#include "scenes/sound_effects.hpp"

#include <cmath>
#include <cstdint>
#include <vector>

namespace tombola::scenes {

namespace {

constexpr int kRate = 22050;
constexpr double kTau = 6.283185307179586;

// A small deterministic noise source, so every run sounds the same.
struct Noise {
    // The seed must not be zero: the shifts and xors would then give zero for ever.
    uint32_t s = 0x12345678u;
    float next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        // Maps the 32-bit range onto -1 to 1.
        return static_cast<float>(s) / 2147483648.0f - 1.0f;
    }
};

engine::ClipPtr make(const char* name, double seconds, auto&& sample) {
    // A part sample is cut off: 0.25 s gives 5512 samples, not 5512.5.
    std::vector<float> out(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < out.size(); ++i) out[i] = sample(static_cast<double>(i) / kRate);
    return std::make_shared<engine::Clip>(name, kRate, std::move(out));
}

}  // namespace

const SoundEffects& SoundEffects::get() {
    static const SoundEffects fx = [] {
        SoundEffects s;
        Noise n;
        s.knock = make("fx/knock", 0.09, [&](double t) {
            return static_cast<float>(std::exp(-t * 60) *
                                      (0.6 * std::sin(kTau * 900 * t) + 0.4 * n.next()));
        });
        s.rumble = make("fx/rumble", 1.5, [&, lp = 0.0f](double t) mutable {
            // Keeps 97% of the last value and takes 3% of new noise, which leaves mostly the low
            // part. The value lives on between samples, so they must be taken in order.
            lp = lp * 0.97f + n.next() * 0.03f;
            return static_cast<float>(0.5 * lp * (0.8 + 0.2 * std::sin(kTau * 3 * t)) +
                                      0.05 * std::sin(kTau * 55 * t));
        });
        s.gate = make("fx/gate", 0.25, [&](double t) {
            // The phase is 320t - 200t², so the pitch heard is 320 - 400t: it falls from 320 Hz to
            // 220 Hz at the end.
            return static_cast<float>(std::exp(-t * 14) * 0.5 *
                                      std::sin(kTau * (320 - 200 * t) * t));
        });
        s.bowl = make("fx/bowl", 0.35, [&](double t) {
            return static_cast<float>(std::exp(-t * 10) * (0.4 * std::sin(kTau * 660 * t) +
                                                           0.2 * std::sin(kTau * 1320 * t)));
        });
        s.click = make("fx/click", 0.04, [&](double t) {
            return static_cast<float>(std::exp(-t * 150) * 0.7 * std::sin(kTau * 2000 * t));
        });
        s.launch = make("fx/launch", 0.6, [&, lp = 0.0f](double t) mutable {
            lp = lp * 0.8f + n.next() * 0.2f;
            // Half a sine wave: silent at 0, full at 0.3 s and silent again at 0.6 s.
            double env = std::sin(3.14159 * t / 0.6);
            return static_cast<float>(0.4 * env * lp);
        });
        s.landing = make("fx/landing", 0.15, [&](double t) {
            return static_cast<float>(std::exp(-t * 35) *
                                      (0.5 * std::sin(kTau * 180 * t) + 0.2 * n.next()));
        });
        s.error = make("fx/error", 0.3, [&](double t) {
            // The sign of the sine makes a square wave, whose height falls evenly from 0.3 to 0,
            // so it is 0.15 halfway.
            return static_cast<float>(0.3 * (std::sin(kTau * 140 * t) > 0 ? 1 : -1) *
                                      (1 - t / 0.3));
        });
        return s;
    }();
    return fx;
}

}  // namespace tombola::scenes
