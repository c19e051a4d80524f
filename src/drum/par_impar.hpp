#pragma once
// Makes a freshly created ball set match the chosen range and parity: removes
// the balls out of play, uncovers the board cells of the numbers in play and
// stores how many there are for the bowl's end-of-game test.

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace tombola {

class Bombo;

class ParImpar : public engine::Component {
    TOMBOLA_COMPONENT(ParImpar)
  public:
    int cuentaBolas = 0;
    engine::Ref<engine::Object> tableroBolas;

    // Takes the board from the drum before the drum's own start-up runs.
    void Awake() override;
    void Start() override;
    void describe(engine::Reflection& r) override;
    void requiredReferences(engine::Requirements& r) const override;
    [[nodiscard]] bool wantsUpdate() const override { return false; }

    void Bola75_90(const std::string& bola);
    void TecladoRangosNormal();
    void RangosParImpar();
    engine::Task DestruirParImpar(int n);
    void DestruirBolas(int n);
    void Bola75_90ParImpar(const std::string& /*bola*/) {}
    void Rangos();

  private:
    void takeReferences();
    engine::Object* ballSet() const;
    engine::Object* ball(engine::Object* set, int n) const;
    engine::Object* cell(int n) const;
    void uncover(int n);
    int setSize(engine::Object* set) const;
};

}  // namespace tombola
