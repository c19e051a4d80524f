/*
 * Turns a typed line into a game choice, or into nothing when it does not describe one. The line
 * is cut into lower-case words, which set the parity, ask for letters, are skipped as joining
 * words or are collected as numbers; one unknown word rejects the whole line. How many numbers
 * were collected then decides between a standard set and a range.
 */
#include "app/terminal_choice.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <initializer_list>
#include <string>
#include <vector>

namespace tombola::app {

namespace {

constexpr int kKeypadMaxBall = 100;
// The keypad's smallest span, high - low.
constexpr int kKeypadMinSpan = 3;

// "1-10" gives "1" and "10", and "90, Even" gives "90" and "even". Runs of separators yield no
// empty words, and a minus sign is lost as a break.
std::vector<std::string> words(std::string_view typed) {
    // A dash between numbers is a word break, as is a comma.
    std::vector<std::string> out;
    std::string word;
    for (char ch : typed) {
        // The character functions are undefined for negative values, which bytes of "í" can be as
        // plain char.
        const auto c = static_cast<unsigned char>(ch);
        if (std::isspace(c) || c == '-' || c == ',') {
            if (!word.empty()) out.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(std::tolower(c));
        }
    }
    if (!word.empty()) out.push_back(word);
    return out;
}

bool isOneOf(const std::string& w, std::initializer_list<std::string_view> list) {
    return std::find(list.begin(), list.end(), w) != list.end();
}

std::optional<int> number(const std::string& w) {
    int v = 0;
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    // The whole word has to be a number: "75x" stops at the x, and a value too large for int sets
    // ec.
    if (ec != std::errc() || end != w.data() + w.size()) return std::nullopt;
    return v;
}

}  // namespace

std::optional<TerminalChoice> TerminalChoice::parse(std::string_view typed) {
    TerminalChoice c;
    std::vector<int> numbers;
    bool letters = false;
    for (const std::string& w : words(typed)) {
        if (isOneOf(w, {"even", "e", "par", "pares", "pair", "pairs"})) {
            c.parity = Parity::Even;
        } else if (isOneOf(w, {"odd", "o", "impar", "impares", "ímpar", "ímpares", "impair",
                               "impairs"})) {
            c.parity = Parity::Odd;
        } else if (isOneOf(w, {"letters", "letter", "l", "abc", "letras", "lettres"})) {
            letters = true;
        } else if (isOneOf(w, {"to", "a", "al", "del", "de", "à"})) {
            continue;
        } else if (auto n = number(w)) {
            numbers.push_back(*n);
        } else {
            return std::nullopt;
        }
    }
    if (letters) {
        // Letters have no parity and no range.
        if (!numbers.empty() || c.parity != Parity::All) return std::nullopt;
        c.set = BallSet::Letters;
        return c;
    }
    // Tested before the one-number rule, which would make "75" a range from 1 to 75. Parity is
    // kept, so "90 even" is the 90 set with even numbers.
    if (numbers.size() == 1 && (numbers[0] == 75 || numbers[0] == 90)) {
        c.set = numbers[0] == 75 ? BallSet::Balls75 : BallSet::Balls90;
        return c;
    }
    // One number is the top of a range from 1: "30" means 1 to 30. An empty line or a lone "even"
    // has no number and fails below.
    if (numbers.size() == 1) numbers.insert(numbers.begin(), 1);
    if (numbers.size() != 2) return std::nullopt;
    c.set = BallSet::Range;
    // Raised before the span is tested: "0-10" becomes 1 to 10, but "0-3" becomes 1 to 3, a span
    // of 2, and is refused. "40 5" is refused, not swapped.
    c.low = std::max(numbers[0], 1);
    c.high = numbers[1];
    if (c.high > kKeypadMaxBall || c.low > c.high || c.high - c.low < kKeypadMinSpan)
        return std::nullopt;
    return c;
}

}  // namespace tombola::app
