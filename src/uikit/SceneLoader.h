#pragma once

#include <string>

class ISceneLoadEvent;
class SceneLoaderThread;

// Scene switches with a transition effect, run by one persistent "SceneLoaderThread" object made on
// first use. Without an effect (null) a switch is an immediate load. All but FirstScene are ignored
// while a switch runs.
class SceneLoader {
  public:
    static bool IsActive();
    static SceneLoaderThread& Thread();

    static void FirstScene(int buildIndex, ISceneLoadEvent* effect);
    static void FirstScene(const std::string& name, ISceneLoadEvent* effect);
    static void FirstSceneAsync(int buildIndex, ISceneLoadEvent* effect);
    static void FirstSceneAsync(const std::string& name, ISceneLoadEvent* effect);
    static void ChangeScene(int buildIndex, ISceneLoadEvent* effect);
    static void ChangeScene(const std::string& name, ISceneLoadEvent* effect);
    static void ChangeSceneAsync(int buildIndex, ISceneLoadEvent* effect);
    static void ChangeSceneAsync(const std::string& name, ISceneLoadEvent* effect);
    static void OutScene(int buildIndex, ISceneLoadEvent* effect);
    static void OutScene(const std::string& name, ISceneLoadEvent* effect);
    static void OutSceneAsync(int buildIndex, ISceneLoadEvent* effect);
    static void OutSceneAsync(const std::string& name, ISceneLoadEvent* effect);

  private:
    enum class Kind { First, FirstAsync, Change, ChangeAsync, Out, OutAsync };
    static void Run(Kind kind, int buildIndex, const std::string& name, ISceneLoadEvent* effect);
};
