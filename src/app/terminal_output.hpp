#pragma once
// What the terminal caller prints. Every line is plain words, so a screen
// reader reads it as it comes. Where standard output is a terminal that can
// take them (not TERM=dumb, no --plain), calls are coloured (unless NO_COLOR
// is set) and a status line under the output shows the count and the state,
// rewritten in place; everywhere else the lines are all there is.

#include <string>
#include <string_view>

namespace tombola::app {

class TerminalOutput {
  public:
    enum class Style { None, Call, Drawn, Dim, Warn };

    explicit TerminalOutput(bool forcePlain);

    [[nodiscard]] bool colour() const { return colour_; }
    [[nodiscard]] bool statusLine() const { return status_; }
    // The reader has gone (a closed pipe): nothing more can be said.
    [[nodiscard]] bool broken() const { return broken_; }

    void line(std::string_view text);
    // Text wrapped in the style's colour, when there is colour.
    [[nodiscard]] std::string styled(Style style, std::string_view text) const;
    // The status line, kept under the output; empty clears it.
    void setStatus(std::string text);
    // Clears the status line, leaving the terminal at the start of a line.
    void finish();

  private:
    void write(std::string_view bytes);

    bool colour_ = false;
    bool status_ = false;
    bool broken_ = false;
    std::string statusText_;
};

}  // namespace tombola::app
