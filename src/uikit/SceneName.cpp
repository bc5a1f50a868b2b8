/*
 * Maps each screen to the name its scene is loaded by; a value outside the enum falls through to
 * an empty string.
 */
#include "uikit/SceneName.h"

std::string SceneName::ToString(Name name) {
    switch (name) {
        case Name::Title:
            return "Title";
        case Name::Game:
            return "Game";
        case Name::Setting:
            return "Setting";
        case Name::Record:
            return "Record";
        case Name::Tutorial:
            return "Tutorial";
        case Name::MyPage:
            return "MyPage";
        case Name::StageSelect:
            return "StageSelect";
    }
    return "";
}
