#pragma once
// The surface balls land on as they pour in: a landing sound, and a ball that
// was held still is let go.

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace tombola {

class AudioIni : public engine::Component {
    TOMBOLA_COMPONENT(AudioIni)
  public:
    void OnCollisionEnter(engine::Object& other) override;
    [[nodiscard]] bool wantsUpdate() const override { return false; }
};

}  // namespace tombola
