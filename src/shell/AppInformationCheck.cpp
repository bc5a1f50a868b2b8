/*
 * Runs the market induction's build first, then creates the object that carries the
 * GeneralController component.
 */
#include "shell/AppInformationCheck.h"

#include "engine/core/Object.h"
#include "shell/GeneralController.h"
#include "shell/MarketInduction.h"

void AppInformationCheck::Build() {
    MarketInduction::Build();
    eng::Object::Create("GeneralController")->AddComponent<GeneralController>();
}
