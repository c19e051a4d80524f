#pragma once
// The knock of a ball against the drum's wall while the drum turns.

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace tombola {

class Bombo;

class AudioBola : public engine::Component {
    TOMBOLA_COMPONENT(AudioBola)
  public:
    engine::Ref<Bombo> scrBombo;

    void Awake() override;
    void OnCollisionEnter(engine::Object& other) override;
    void requiredReferences(engine::Requirements& r) const override;
    [[nodiscard]] bool wantsUpdate() const override { return false; }
};

}  // namespace tombola
