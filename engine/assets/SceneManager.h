#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace engine {

class Scene;

// Scenes by build index or name, from the build list (BuildSettings.h). A load replaces every loaded scene
// with the new one; objects moved to the persistent set (DontDestroyOnLoad) survive it. Main thread only.
class SceneManager {
public:
    // Loads the scene at the end of this frame (the SceneLoad phase), or of the next one when called
    // between frames. An index or name not in the build list is logged and changes nothing; so is a scene
    // file that cannot be read, found when the load runs. The last request of a frame wins.
    static void LoadScene(int buildIndex);
    // By the scene's name (the last part of its path) or its whole path in the build list.
    static void LoadScene(std::string_view name);
    // Loads at once, outside a frame (the app's first scene, tests). False, logged, when the index is not in
    // the build list, the file cannot be read, or a frame is running.
    static bool LoadSceneNow(int buildIndex);

    static Scene& GetActiveScene();
    // Scenes in the build list; 0 (logged) when there is none.
    static int sceneCountInBuildSettings();
    // Raised after each load with the new scene, once its objects are awake.
    static Event<Scene&>& sceneLoaded();
};

}  // namespace engine
