#include "game/core/Guid.h"

#include <random>

#include <fmt/format.h>

#include "engine/math/Random.h"

namespace game {

namespace {

Guid::Source g_source = Guid::Source::EngineRandom;

}  // namespace

void Guid::SetSource(Source source) {
    g_source = source;
}

bool Guid::IsValid(std::string_view text) {
    if (text.size() != kLength) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

std::string Guid::NewText() {
    unsigned words[8];
    std::random_device entropy;
    for (unsigned& word : words) {
        // The engine random advances by the same draws from either source, so that a run's course does not
        // depend on where its ids come from: --seed with an unseeded run's logged seed plays that run again.
        const auto drawn = static_cast<unsigned>(engine::Random::Range(0, 0x10000));
        word = g_source == Source::Entropy ? static_cast<unsigned>(entropy()) & 0xffffu : drawn;
    }
    words[3] = (words[3] & 0x0fffu) | 0x4000u;  // version 4
    words[4] = (words[4] & 0x3fffu) | 0x8000u;  // variant 1
    return fmt::format("{:04x}{:04x}-{:04x}-{:04x}-{:04x}-{:04x}{:04x}{:04x}", words[0], words[1], words[2],
                       words[3], words[4], words[5], words[6], words[7]);
}

}  // namespace game
