#include "draw/cuenco.hpp"

namespace tombola {

int Cuenco::cuentaBolas = 0;

void Cuenco::Start() {
    moverOn = 0;
    automatic = 0;
    cuentaBolas = 0;
    if (texMarcador) texMarcador->content = "0";
}

void Cuenco::describe(engine::Reflection& r) {
    r.field("moverOn", moverOn);
    r.field("automatic", automatic);
    r.field("cuentaBolas", cuentaBolas);
}

}  // namespace tombola
