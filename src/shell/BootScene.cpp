/*
 * Creates the objects and hooks that later scenes rely on: the MainManager object, a fade canvas
 * that survives scene loads, and the callbacks through which SaveData reaches localization and
 * sound volume.
 */
#include "shell/BootScene.h"

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "progress/SaveData.h"
#include "shell/FadeInOut.h"
#include "shell/Localization.h"
#include "shell/MainManager.h"
#include "shell/ShellWidgets.h"
#include "shell/SoundManager.h"

void BootScene::Build() {
    eng::Object* main = eng::Object::Create("MainManager");
    main->AddComponent<MainManager>();

    // Drawn over every scene's canvases.
    eng::Object* canvas = ShellWidgets::Canvas("Fade Canvas", 1000);
    eng::Object::DontDestroyOnLoad(canvas);
    eng::Object* picture = ShellWidgets::Stretched("Fade Image", canvas);
    eng::Image* image = ShellWidgets::AddImage(picture, "", {0.f, 0.f, 0.f, 0.f});
    // FadeInOut::IsActive reads this object's active flag, so it starts hidden to report that no
    // fade is running.
    picture->SetActive(false);
    auto* fade = canvas->AddComponent<SceneChangeEffect::FadeInOut>();
    fade->image = image;
    fade->speed = FadeSpeed;

    // SaveData gets functions instead of values, so the language list is looked up when it asks
    // for it.
    SaveData::SetLocalizationHooks({[] { return Localization::Languages(); },
                                    [](const std::string& language) { Localization::Initialize(language); }});
    SaveData::SetVolumeListener([] { SoundManager::Volume::Initialize(); });
    SoundManager::Instance();
}
