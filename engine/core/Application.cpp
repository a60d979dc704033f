/*
 * Keeps process-wide settings in file-level variables and answers queries about paths, language,
 * version and quitting. The data path and the language are overrides: while one is empty, its
 * getter works the value out again from environment variables on each call. One mutex guards both
 * strings, while the quit request is a lone atomic flag that Quit raises and
 * detail::ClearQuitRequest lowers.
 */
#include "engine/core/Application.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::mutex g_mutex;
std::string g_dataPath;
std::string g_language;
std::atomic<bool> g_quitRequested{false};
int g_targetFrameRate = -1;

// An empty path stays empty instead of becoming "/", which lets SetPersistentDataPath("") clear
// the override.
std::string WithSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

std::string DefaultDataPath() {
    const std::string game = SURVIVAL_GAME_NAME;
    // A variable set to an empty string counts as unset; otherwise the result would start at the
    // file system root.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] != '\0') {
        return WithSlash(xdg) + game + "/";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return WithSlash(home) + ".local/share/" + game + "/";
    }
    Log::Warning("Neither XDG_DATA_HOME nor HOME is set; the data folder is ./{}/", game);
    return "./" + game + "/";
}

std::string LanguageFromLang(std::string_view lang) {
    struct Entry {
        std::string_view code;
        std::string_view name;
    };
    static constexpr Entry kLanguages[] = {
        {"en", "English"},   {"fr", "French"},     {"de", "German"},     {"es", "Spanish"},
        {"it", "Italian"},   {"pt", "Portuguese"}, {"ru", "Russian"},    {"uk", "Ukrainian"},
        {"pl", "Polish"},    {"tr", "Turkish"},    {"nl", "Dutch"},      {"sv", "Swedish"},
        {"ja", "Japanese"},  {"ko", "Korean"},     {"zh", "Chinese"},    {"cs", "Czech"},
        {"da", "Danish"},    {"fi", "Finnish"},    {"no", "Norwegian"},  {"nb", "Norwegian"},
        {"hu", "Hungarian"}, {"el", "Greek"},      {"ar", "Arabic"},     {"he", "Hebrew"},
        {"th", "Thai"},      {"vi", "Vietnamese"}, {"id", "Indonesian"}, {"ro", "Romanian"},
        {"bg", "Bulgarian"},
    };
    // "fr_FR.UTF-8" is cut to "fr" and gives "French". "C" or an empty string matches no entry and
    // falls through to "English".
    const std::string_view code = lang.substr(0, 2);
    for (const Entry& entry : kLanguages) {
        if (entry.code == code) return std::string(entry.name);
    }
    return "English";
}
}  // namespace

namespace detail {
void ClearQuitRequest() {
    g_quitRequested = false;
}
}  // namespace detail

std::string Application::PersistentDataPath() {
    // The lock stays held while the default is built, and std::mutex is not recursive, so
    // DefaultDataPath must not call back into a method that takes it.
    std::lock_guard lock(g_mutex);
    return g_dataPath.empty() ? DefaultDataPath() : g_dataPath;
}

void Application::SetPersistentDataPath(std::string path) {
    std::lock_guard lock(g_mutex);
    g_dataPath = WithSlash(std::move(path));
}

void Application::Quit() {
    g_quitRequested = true;
}

bool Application::isQuitting() {
    return g_quitRequested;
}

int Application::targetFrameRate() {
    return g_targetFrameRate;
}

void Application::SetTargetFrameRate(int fps) {
    // Zero and negative rates all collapse to -1, so readers have a single "no limit" value to
    // test.
    g_targetFrameRate = fps <= 0 ? -1 : fps;
}

const std::string& Application::version() {
    static const std::string version = SURVIVAL_VERSION;
    return version;
}

const std::string& Application::productName() {
    static const std::string name = SURVIVAL_GAME_NAME;
    return name;
}

std::string Application::SystemLanguage() {
    {
        // The inner block releases the lock before the environment is read; the override is
        // returned as a copy made under it.
        std::lock_guard lock(g_mutex);
        if (!g_language.empty()) return g_language;
    }
    const char* lang = std::getenv("LANG");
    return LanguageFromLang(lang != nullptr ? lang : "");
}

void Application::SetSystemLanguage(std::string language) {
    std::lock_guard lock(g_mutex);
    g_language = std::move(language);
}

const std::string& Application::platform() {
    static const std::string platform = "LinuxPlayer";
    return platform;
}

}  // namespace engine
