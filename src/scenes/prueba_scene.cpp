/*
 * Builds a canvas of controls wired to one Contador, plus a tagged object that an animator
 * parameter can turn. The callbacks hold the counter by reference, so it must stay alive and in
 * place as long as the controls can fire.
 */
#include "scenes/prueba_scene.hpp"

#include "engine/core/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "scenes/contador.hpp"

namespace tombola::scenes {

using namespace engine;

void buildPruebaScene(Scene& scene) {
    Object& canvas = scene.create("canvas");
    canvas.add<Layer>();

    Object& label = scene.create("texContador", &canvas);
    auto& text = label.add<Text>();
    text.color = colors::green;

    Object& counterObj = scene.create("contador");
    auto& counter = counterObj.add<Contador>();
    counter.texto = &text;

    Object& boton = scene.create("boton", &canvas);
    auto& button = boton.add<Button>();
    button.rect = {960, 900, 300, 120};
    button.onClick.push_back([&counter] { counter.Pulsar(); });

    Object& apagado = scene.create("botonApagado", &canvas);
    // Wired like the working button but not interactable, so a press that got through would reach
    // the same counter.
    auto& off = apagado.add<Button>();
    off.interactable = false;
    off.onClick.push_back([&counter] { counter.Pulsar(); });

    Object& mantener = scene.create("mantener", &canvas);
    auto& hold = mantener.add<Button>();
    hold.onDown.push_back([&counter] { counter.sostenido = 1; });
    hold.onUp.push_back([&counter] { counter.sostenido = 0; });

    Object& deslizador = scene.create("deslizador", &canvas);
    auto& slider = deslizador.add<Slider>();
    slider.minValue = 0.5f;
    slider.maxValue = 3.0f;
    // Set before the listener is added, so this starting value does not reach the counter's
    // deslizador.
    slider.setValueQuiet(1.0f);
    slider.onValueChanged.push_back([&counter](float v) { counter.deslizador = v; });

    Object& cubo = scene.create("cubo");
    cubo.setTag("bola");
    cubo.setLocalPosition({1, 2, 3});
    auto& anim = cubo.add<Animator>();
    anim.setBool("gira", false);
    anim.setDriver([](Animator& a, double dt) {
        // Scaling by dt keeps the speed the same at any frame rate: a step of 0.5 turns by 45.
        if (a.getBool("gira")) a.object().rotateLocal({0, 1, 0}, static_cast<float>(90.0 * dt));
    });
    Object& hijo = scene.create("hijo", &cubo);
    hijo.setTag("bola");
    // Sits on the parent's turning axis, so it spins with the parent without changing place.
    hijo.setLocalPosition({0, 1, 0});
}

}  // namespace tombola::scenes
