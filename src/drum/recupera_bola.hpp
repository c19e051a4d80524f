#pragma once
// Catches a ball that has escaped from the drum and drops it back inside.

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace tombola {

class RecuperaBola : public engine::Component {
    TOMBOLA_COMPONENT(RecuperaBola)
  public:
    engine::Ref<engine::Object> bombo;  // the point inside the drum
    int recuperadas = 0;                // balls returned, for tests and benchmarks

    void OnTriggerEnter(engine::Object& other) override { recover(other); }
    void OnCollisionEnter(engine::Object& other) override { recover(other); }
    void describe(engine::Reflection& r) override { r.field("recuperadas", recuperadas); }
    [[nodiscard]] bool wantsUpdate() const override { return false; }

  private:
    void recover(engine::Object& ball);
};

}  // namespace tombola
