/*
 * Passes scene switches to SceneLoader with the shared fade overlay as the receiver of its load
 * events. Every fade method goes through Forward, which checks the overlay first. The methods
 * differ only in the loader operation they name and in whether the scene is given by build index
 * or by name.
 */
#include "uikit/SceneChange.h"

#include "uikit/FadeInOut.h"
#include "uikit/SceneLoader.h"

using SceneChangeEffect::FadeInOut;

namespace {

// Runs the switch unless the overlay is showing.
template <typename Target>
void Forward(void (*operation)(Target, ISceneLoadEvent*), Target target) {
    // A request made while the overlay is active is dropped, not queued, and the caller is not
    // told.
    if (FadeInOut::IsActive()) return;
    operation(target, FadeInOut::Instance());
}

}  // namespace

FadeInOut* SceneChange::CreateSceneChangeFadeInOut() {
    // The type needs its namespace here, since inside the class the plain name means the FadeInOut
    // methods.
    return SceneChangeEffect::FadeInOut::Instance();
}

void SceneChange::FadeIn(int buildIndex) {
    // Target is spelled out so that the compiler can pick the matching overload of the loader
    // operation; for names it also keeps the reference, where deduction would give a plain string.
    Forward<int>(SceneLoader::FirstScene, buildIndex);
}
void SceneChange::FadeIn(const std::string& sceneName) {
    Forward<const std::string&>(SceneLoader::FirstScene, sceneName);
}
// The asynchronous first scene goes through the synchronous kind.
void SceneChange::FadeInAsync(int buildIndex) {
    Forward<int>(SceneLoader::FirstScene, buildIndex);
}
void SceneChange::FadeInAsync(const std::string& sceneName) {
    Forward<const std::string&>(SceneLoader::FirstScene, sceneName);
}
void SceneChange::FadeOut(int buildIndex) {
    Forward<int>(SceneLoader::OutScene, buildIndex);
}
void SceneChange::FadeOut(const std::string& sceneName) {
    Forward<const std::string&>(SceneLoader::OutScene, sceneName);
}
// Unlike FadeInAsync, this one has an asynchronous loader operation of its own, as does
// FadeInOutAsync.
void SceneChange::FadeOutAsync(int buildIndex) {
    Forward<int>(SceneLoader::OutSceneAsync, buildIndex);
}
void SceneChange::FadeOutAsync(const std::string& sceneName) {
    Forward<const std::string&>(SceneLoader::OutSceneAsync, sceneName);
}
void SceneChange::FadeInOut(int buildIndex) {
    Forward<int>(SceneLoader::ChangeScene, buildIndex);
}
void SceneChange::FadeInOut(const std::string& sceneName) {
    Forward<const std::string&>(SceneLoader::ChangeScene, sceneName);
}
void SceneChange::FadeInOutAsync(int buildIndex) {
    Forward<int>(SceneLoader::ChangeSceneAsync, buildIndex);
}
void SceneChange::FadeInOutAsync(const std::string& sceneName) {
    Forward<const std::string&>(SceneLoader::ChangeSceneAsync, sceneName);
}
