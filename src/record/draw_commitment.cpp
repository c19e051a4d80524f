/*
 * Makes and checks the 64-digit game seed and derives two values from it by SHA-256: a short code
 * that can be shown before the draw, and a separate 64-bit generator seed for each part. The
 * functions keep no state, so the same arguments give the same result, except for newSeed, which
 * draws fresh random bytes.
 */
#include "record/draw_commitment.hpp"

#include <sodium.h>

#include <cstdio>
#include <stdexcept>

namespace tombola::record {

namespace {

void ensureSodium() {
    // Thread-safe and idempotent; it fails only when no random source can be opened.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not start (no secure random source)");
}

std::string hex(const unsigned char* bytes, size_t n) {
    // sodium_bin2hex also writes a terminating zero, so the buffer has one character more than the
    // digits, dropped again below.
    std::string out(n * 2 + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), bytes, n);
    out.pop_back();
    return out;
}

}  // namespace

std::string DrawCommitment::newSeed() {
    ensureSodium();
    unsigned char bytes[32];
    randombytes_buf(bytes, sizeof bytes);
    return hex(bytes, sizeof bytes);
}

std::string DrawCommitment::seedFromNumbers(const uint64_t (&words)[4]) {
    unsigned char bytes[32];
    // Lowest byte first whatever the machine's byte order: a first word of 0x0102 starts the seed
    // with "0201".
    for (int w = 0; w < 4; ++w)
        for (int b = 0; b < 8; ++b)
            bytes[w * 8 + b] = static_cast<unsigned char>(words[w] >> (8 * b));
    return hex(bytes, sizeof bytes);
}

std::string DrawCommitment::sha256Hex(std::string_view text) {
    ensureSodium();
    unsigned char out[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(out, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    return hex(out, sizeof out);
}

std::string DrawCommitment::commit(std::string_view seed, std::string_view build,
                                   std::string_view settings) {
    // Newline-separated, and neither the seed nor the build holds one, so no
    // two different triples hash the same text.
    std::string text;
    text.reserve(seed.size() + build.size() + settings.size() + 2);
    text.append(seed).append("\n").append(build).append("\n").append(settings);
    return sha256Hex(text).substr(0, 12);
}

uint64_t DrawCommitment::partSeed(std::string_view seed, int part) {
    ensureSodium();
    const std::string text = "part " + std::to_string(part) + " of " + std::string(seed);
    unsigned char out[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(out, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    // The digest's first 8 bytes, lowest first, so a recorded seed gives the same number on any
    // machine.
    uint64_t v = 0;
    for (int b = 0; b < 8; ++b) v |= static_cast<uint64_t>(out[b]) << (8 * b);
    return v;
}

// Upper-case digits are refused, since hex writes only lower-case ones.
bool DrawCommitment::isSeed(std::string_view text) {
    if (text.size() != 64) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace tombola::record
