#pragma once
// One letter button of the letter panel: toggles its letter in or out of
// play and stores the choice at once. The button's object name is the
// letter's index ("0".."26"); its child "ImgOff" is drawn while out of play.

#include "engine/core/component.hpp"

namespace tombola {

class BtnAbc : public engine::Component {
    TOMBOLA_COMPONENT(BtnAbc)
  public:
    int numero = 0;

    void Start() override;
    void describe(engine::Reflection& r) override;
    [[nodiscard]] bool wantsUpdate() const override { return false; }

    void BtnOnOff();
};

}  // namespace tombola
