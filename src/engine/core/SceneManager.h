#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"

namespace eng {

class Engine;

// The scenes of the game, each registered by name and build index with the function that builds its
// objects. A load replaces every object that is not persistent; it takes effect at the end of the frame
// in which it is requested, several requests in the order they were made.
class SceneManager {
  public:
    using Builder = std::function<void()>;
    using LoadedListener = std::function<void(const std::string& name, int buildIndex)>;

    explicit SceneManager(Engine& engine) : engine_(engine) {}

    void Register(std::string name, int buildIndex, Builder builder);
    bool HasScene(std::string_view name) const;
    bool HasScene(int buildIndex) const;
    // False (and a logged error) for an unknown scene, which leaves everything as it is.
    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex);
    // Null (and a logged error) for an unknown scene.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // Loads at once, outside the frame: for start-up and tests.
    bool LoadSceneNow(std::string_view name);

    const std::string& activeSceneName() const { return activeName_; }
    int activeSceneIndex() const { return activeIndex_; }
    int AddLoadedListener(LoadedListener listener);
    void RemoveLoadedListener(int handle);

    // Engine side: apply the requested loads.
    void ApplyPending();

  private:
    struct SceneInfo {
        std::string name;
        int buildIndex;
        Builder builder;
    };
    struct Request {
        int scene;
        std::shared_ptr<AsyncOperation> operation;
    };
    int FindByName(std::string_view name) const;
    int FindByIndex(int buildIndex) const;
    void Activate(int scene);

    Engine& engine_;
    std::vector<SceneInfo> scenes_;
    std::vector<Request> pending_;
    std::vector<std::pair<int, LoadedListener>> listeners_;
    int nextListener_ = 1;
    std::string activeName_;
    int activeIndex_ = -1;
};

}  // namespace eng
