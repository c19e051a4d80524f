#include "scenes/letter_board.hpp"

#include <string>

#include "engine/audio/letters.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/text.hpp"

namespace tombola::scenes {

using namespace engine;

void LetterBoard::Start() {
    if (!cells) return;
    // The numbers after the letters go out of sight: the covers hide their
    // tiles, and a big cover cannot stand in front of every label's own
    // depth, so the labels go too.
    for (int n = 1; n <= 100; ++n)
        if (Object* cell = cells->findChild("0" + std::to_string(n)))
            if (auto* label = cell->get<Text>()) {
                if (n <= Letters::kCount)
                    label->content = std::string(Letters::display(n - 1));
                else
                    label->setEnabled(false);
            }
}

}  // namespace tombola::scenes
