#pragma once
// The letter panel's node: puts every letter in play or takes every letter
// out. Its children are the 27 letter buttons, in index order.

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace tombola {

class TodosBtnPanelLetras : public engine::Component {
    TOMBOLA_COMPONENT(TodosBtnPanelLetras)
  public:
    engine::Ref<engine::Object> mi;

    void Start() override;
    void describe(engine::Reflection& r) override;
    [[nodiscard]] bool wantsUpdate() const override { return false; }

    void TodasOn();
    void TodasOf();

  private:
    void setAll(bool out);
};

}  // namespace tombola
