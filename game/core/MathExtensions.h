#pragma once

#include <map>
#include <ranges>
#include <span>
#include <type_traits>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace game {

// Weighted choice and small numeric helpers.
struct MathExtensions {
    // A weighted option. Options may also be plain records with a float field `Weight`, or plain floats.
    class INumSample {
    public:
        virtual ~INumSample() = default;
        virtual float Weight() const = 0;
        virtual void SetWeight(float weight) = 0;
    };

    // Gravity assumed by the trajectory helpers (m/s^2).
    static constexpr engine::Vector3 Gravity{0.0f, -9.81f, 0.0f};

    // Weighted random index. options: INumSample objects or pointers to them (a null one weighs 0), records
    // with a `Weight` field, or floats. generator: anything with double NextDouble() in [0, 1) (the caller's
    // seeded generator), drawn once. Zero weights are never chosen by the walk; when nothing is chosen (all
    // zero, rounding) the last index is returned; -1 for no options, which callers must not index with.
    template <std::ranges::random_access_range Options, class Generator>
    static int Sample(const Options& options, Generator& generator) {
        float r = Sum(options) * static_cast<float>(generator.NextDouble());
        int index = 0;
        for (const auto& option : options) {
            const float weight = WeightOf(option);
            if (r < weight) return index;
            r -= weight;
            ++index;
        }
        return index - 1;
    }

    // The single-precision sum of the weights in order.
    template <std::ranges::input_range Options>
    static float Sum(const Options& options) {
        float total = 0.0f;
        for (const auto& option : options)
            total += WeightOf(option);
        return total;
    }

    // (value - min) / (max - min), unclamped; 0 when min == max.
    static float Normalize(float value, float min, float max);
    // Bilinear blend of the quad a, b, c, d (a-b and d-c along u, then between them along v); u and v clamped
    // to [0, 1].
    template <class T>
    static T QuadLerp(const T& a, const T& b, const T& c, const T& d, float u, float v) {
        u = engine::Mathf::Clamp01(u);
        v = engine::Mathf::Clamp01(v);
        const T p = a + (b - a) * u;
        const T q = d + (c - d) * u;
        return p + (q - p) * v;
    }
    // The launch angle (degrees) that carries a shot at speed (m/s) to distance (m) on flat ground. False,
    // with angle 0, when the distance is out of range (or the speed is 0).
    static bool CalculateTrajectory(float distance, float speed, float& angle);
    // The velocity an interceptor at interceptorSpeed (m/s) must take to meet the target; zero when it
    // cannot.
    static engine::Vector3 CalculateInterceptCourse(const engine::Vector3& targetPosition,
                                                    const engine::Vector3& targetVelocity,
                                                    const engine::Vector3& interceptorPosition,
                                                    float interceptorSpeed);
    // The earliest time (s, at least 0) at which a shot at shotSpeed meets a target at relativePosition
    // moving at relativeVelocity; 0 when there is none.
    static float FirstOrderInterceptTime(float shotSpeed, const engine::Vector3& relativePosition,
                                         const engine::Vector3& relativeVelocity);
    // The engine's critically damped smoothing (engine::Mathf::SmoothDamp).
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);

    // In place, elements 1 to length - 1 (length 0 or beyond the array: all): each becomes the mean of the
    // window [i - severity, i + severity) (cut to the array) plus 0.01, later windows seeing the replaced
    // values. A severity below 1 has an empty window and leaves the values unchanged.
    static void NoiseReduction(std::span<float> values, int severity, int length);
    // In place over the first length elements (0 or beyond the array: all): each times maximum / peak, the
    // peak being the largest of them and at least 1.
    static void Normalize(std::span<float> values, float maximum, int length);
    // In place, elements 1 to the end: times 1.1, clamped to [0, max].
    static void NoiseIncrease(std::span<float> values, float max);

    // Debug tally: how often each option index comes out of 1000 draws of Sample.
    template <std::ranges::random_access_range Options, class Generator>
    static std::map<int, int> SampleTest2(const Options& options, Generator& generator) {
        std::map<int, int> tally;
        for (int draw = 0; draw < 1000; ++draw) {
            const int index = Sample(options, generator);
            if (index >= 0) ++tally[index];
        }
        return tally;
    }

private:
    template <class T>
    static float WeightOf(const T& option) {
        if constexpr (std::is_arithmetic_v<T>) {
            return static_cast<float>(option);
        } else if constexpr (requires { option.Weight(); }) {
            return option.Weight();
        } else if constexpr (requires { static_cast<float>(option.Weight); }) {
            return static_cast<float>(option.Weight);
        } else {
            return option ? WeightOf(*option) : 0.0f;
        }
    }
};

}  // namespace game
