#pragma once

#include <string>
#include <vector>

namespace platform {

// How the advertising SDK stand-in behaves, so that every path of the game's advertising can be tried.
// Read from "ads.json" in the data folder, or from the command line as "fill=never,show=throw,delay=2".
struct AdSdkSettings {
    enum class Fill { Always, Never };
    enum class ShowOutcome { Reward, NoReward, Fail, Throw };

    Fill fill = Fill::Always;
    ShowOutcome show = ShowOutcome::Reward;
    double delaySeconds = 0.1;    // real seconds before each callback
    double expirySeconds = 3600;  // a loaded advertisement is no longer loaded after this
    std::string rewardedUnitId = "rewarded-test-unit";
    std::vector<std::string> testDevices;

    // Fields missing from the JSON keep their defaults; a bad value is an error naming the key.
    static bool FromJsonText(const std::string& text, AdSdkSettings& out, std::string& error);
    static bool FromCommandLine(const std::string& text, AdSdkSettings& out, std::string& error);
    // Reads "ads.json" in the data folder when it exists; logs and keeps the defaults when it is bad.
    static AdSdkSettings LoadFromDataFolder();
};

}  // namespace platform
