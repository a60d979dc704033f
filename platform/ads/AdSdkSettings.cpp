/*
 * Advertising settings are parsed here from JSON text or from a comma-separated option list. Both
 * parsers edit a copy of the caller's settings and assign it back only when everything was
 * accepted, so a failure changes nothing but the error text. They share the same small setters,
 * which keeps the accepted words and ranges equal in both forms. Loading from the data folder
 * reads the file and hands its text to the JSON parser.
 */
#include "platform/ads/AdSdkSettings.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace platform {
namespace {

bool SetFill(const std::string& v, AdSdkSettings& out) {
    if (v == "always")
        out.fill = AdSdkSettings::Fill::Always;
    else if (v == "never")
        out.fill = AdSdkSettings::Fill::Never;
    else
        return false;
    return true;
}

bool SetShow(const std::string& v, AdSdkSettings& out) {
    using S = AdSdkSettings::ShowOutcome;
    if (v == "reward")
        out.show = S::Reward;
    else if (v == "noreward")
        out.show = S::NoReward;
    else if (v == "fail")
        out.show = S::Fail;
    else if (v == "throw")
        out.show = S::Throw;
    else
        return false;
    return true;
}

bool SetSeconds(double v, double& out) {
    // NaN, infinity and negative numbers are refused and leave the old value in place; 0 is
    // accepted.
    if (!std::isfinite(v) || v < 0) return false;
    out = v;
    return true;
}

}  // namespace

bool AdSdkSettings::FromJsonText(const std::string& text, AdSdkSettings& out, std::string& error) {
    // The last argument turns exceptions off: malformed text comes back as a discarded value,
    // tested next.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return false;
    }
    AdSdkSettings s = out;
    // An absent key counts as success and leaves the value alone. In the error returns the comma
    // operator stores the message and then yields false.
    auto text_of = [&](const char* key, std::string& value) {
        if (!j.contains(key)) return true;
        if (!j[key].is_string()) return error = std::string("'") + key + "' must be text", false;
        value = j[key].get<std::string>();
        return true;
    };
    auto number_of = [&](const char* key, double& value) {
        if (!j.contains(key)) return true;
        if (!j[key].is_number() || !SetSeconds(j[key].get<double>(), value))
            return error = std::string("'") + key + "' must be a number of seconds, 0 or more", false;
        return true;
    };
    // These stay empty when their key is absent, and the setters below are then skipped. The other
    // fields are read straight into the copy.
    std::string fill, show;
    if (!text_of("fill", fill) || !text_of("show", show) || !text_of("rewardedUnitId", s.rewardedUnitId) ||
        !number_of("delaySeconds", s.delaySeconds) || !number_of("expirySeconds", s.expirySeconds))
        return false;
    if (!fill.empty() && !SetFill(fill, s)) return error = "'fill' must be \"always\" or \"never\"", false;
    if (!show.empty() && !SetShow(show, s))
        return error = "'show' must be \"reward\", \"noreward\", \"fail\" or \"throw\"", false;
    if (j.contains("testDevices")) {
        if (!j["testDevices"].is_array()) return error = "'testDevices' must be a list of texts", false;
        // The list replaces the earlier devices instead of adding to them. Only the copy is
        // cleared, so a bad element further on still leaves the caller's list whole.
        s.testDevices.clear();
        for (const auto& d : j["testDevices"]) {
            if (!d.is_string()) return error = "'testDevices' must be a list of texts", false;
            s.testDevices.push_back(d.get<std::string>());
        }
    }
    out = s;
    return true;
}

bool AdSdkSettings::FromCommandLine(const std::string& text, AdSdkSettings& out, std::string& error) {
    AdSdkSettings s = out;
    std::istringstream in(text);
    for (std::string item; std::getline(in, item, ',');) {
        // For "delay=2" the key is "delay" and the value "2". Without a '=' the whole item becomes
        // the key and the value is empty, which every setting refuses.
        const auto eq = item.find('=');
        const std::string key = item.substr(0, eq),
                          value = eq == std::string::npos ? "" : item.substr(eq + 1);
        bool ok = false;
        if (key == "fill") {
            ok = SetFill(value, s);
        } else if (key == "show") {
            ok = SetShow(value, s);
        } else if (key == "delay" || key == "expiry") {
            double seconds = 0;
            auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), seconds);
            // The number must use up the whole value: "2s" parses as 2 but stops before the end,
            // so it is refused.
            ok = ec == std::errc() && ptr == value.data() + value.size() &&
                 SetSeconds(seconds, key == "delay" ? s.delaySeconds : s.expirySeconds);
        }
        // An unknown key also ends here, because no branch has set ok.
        if (!ok) {
            error = "bad advertising setting '" + item +
                    "' (use fill=always|never, show=reward|noreward|fail|throw, delay=S, expiry=S)";
            return false;
        }
    }
    out = s;
    return true;
}

AdSdkSettings AdSdkSettings::LoadFromDataFolder() {
    AdSdkSettings settings;
    const std::string path = engine::Application::PersistentDataPath() + "ads.json";
    std::ifstream in(path);
    // A missing file is a normal case: the defaults are returned and nothing is logged.
    if (!in) return settings;
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (!FromJsonText(text.str(), settings, error))
        engine::Log::Error("advertising: '{}' ignored: {}", path, error);
    return settings;
}

}  // namespace platform
