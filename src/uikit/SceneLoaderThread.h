#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"

class ISceneLoadEvent;

// The persistent runner of one scene switch at a time: it steps the switch's routine once per frame
// while its object is active, driving the transition effect and the load.
class SceneLoaderThread : public eng::Component {
  public:
    int sceneBuildIndex = 0;
    std::string sceneName;
    ISceneLoadEvent* iSceneLoadEvent = nullptr;
    std::function<void()> update;
    int mode = 0;
    std::shared_ptr<eng::AsyncOperation> asyncOperation;
    bool IsActive = false;

    void Initialize(int buildIndex, std::string name, ISceneLoadEvent* effect,
                    std::function<void()> stepRoutine);
    void End();
    void Update() override;

    // The step routines, one step per call.
    void FirstScene();
    void FirstSceneAsync();
    void ChangeScene();
    void ChangeSceneAsync();
    void OutScene();
    void OutSceneAsync();

    // One step of a switch: true to go on to the next step.
    using Step = bool (*)(SceneLoaderThread&);

  private:
    void RunSteps(const std::vector<Step>& steps);
    void Load();
    void LoadAsync();
    // Once the held-back load is ready, lets it activate; true then.
    bool AllowActivationWhenReady();
    bool Loaded() const;

    friend struct SceneLoaderSteps;
};
