/*
 * Runs MarketInduction's build first, then creates a scene object that carries the
 * GeneralController component.
 */
#include "screens/AppInformationCheck.h"

#include "engine/core/Object.h"
#include "screens/GeneralController.h"
#include "screens/MarketInduction.h"

void AppInformationCheck::Build() {
    MarketInduction::Build();
    eng::Object::Create("GeneralController")->AddComponent<GeneralController>();
}
