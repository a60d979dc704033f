#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/assets/Resources.h"

namespace engine {

// Points Resources at tests/engine/assets/data for one test, with an empty cache before and after.
class ContentFolder : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* previous = std::getenv(kVariable)) m_previous = previous;
        ::setenv(kVariable, ASSETS_TEST_DATA_DIR, 1);
        Resources::UnloadAll();
    }
    void TearDown() override {
        Resources::UnloadAll();
        if (m_previous) {
            ::setenv(kVariable, m_previous->c_str(), 1);
        } else {
            ::unsetenv(kVariable);
        }
    }

    static constexpr const char* kVariable = "SURVIVAL_CONTENT_DIR";

private:
    std::optional<std::string> m_previous;
};

}  // namespace engine
