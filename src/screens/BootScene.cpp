#include "screens/BootScene.h"

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "save/SaveData.h"
#include "screens/MainManager.h"
#include "uikit/FadeInOut.h"
#include "uikit/Localization.h"
#include "uikit/SoundManager.h"
#include "uikit/Widgets.h"

void BootScene::Build() {
    eng::Object* main = eng::Object::Create("MainManager");
    main->AddComponent<MainManager>();

    // Drawn over every scene's canvases.
    eng::Object* canvas = Widgets::Canvas("Fade Canvas", 1000);
    eng::Object::DontDestroyOnLoad(canvas);
    eng::Object* picture = Widgets::Stretched("Fade Image", canvas);
    eng::Image* image = Widgets::AddImage(picture, "", {0.f, 0.f, 0.f, 0.f});
    picture->SetActive(false);
    auto* fade = canvas->AddComponent<SceneChangeEffect::FadeInOut>();
    fade->image = image;
    fade->speed = FadeSpeed;

    SaveData::SetLocalizationHooks({[] { return Localization::Languages(); },
                                    [](const std::string& language) { Localization::Initialize(language); }});
    // The stored language (or the one the command line chose) holds from the first scene on, also when
    // a run opens a stage directly.
    SaveData::SetLanguage();
    SaveData::SetVolumeListener([] { SoundManager::Volume::Initialize(); });
    SoundManager::Instance();
}
