/*
 * Picks a cheaper round mesh by its size on the screen: For asks SegmentsFor for a segment count,
 * then builds that mesh once and keeps it in m_builds.
 */
#include "engine/window/detail/ShapeDetail.h"

#include <array>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/PrimitiveMesh.h"

namespace engine::detail {
namespace {

constexpr float kMaxOutlineError = 0.5f;  // pixels
constexpr std::array kCoarseSegments{8, 12, 16};

bool IsRound(PrimitiveType type) {
    return type == PrimitiveType::Sphere || type == PrimitiveType::Capsule || type == PrimitiveType::Cylinder;
}

}  // namespace

int ShapeDetail::SegmentsFor(float screenRadius) {
    for (const int segments : kCoarseSegments) {
        // The middle of a polygon's side lies r (1 - cos(pi / n)) inside its circle.
        const float error = screenRadius * (1.0f - std::cos(Mathf::PI / static_cast<float>(segments)));
        // The counts are tried in rising order, so the first that fits is the cheapest: a radius
        // of 10 pixels errs by 0.76 at 8 segments but 0.34 at 12, so it gets 12.
        if (error <= kMaxOutlineError) return segments;
    }
    return PrimitiveMesh::kRoundSegments;
}

const Mesh& ShapeDetail::For(const Mesh& mesh, float screenRadius) {
    const std::optional<PrimitiveType> type = mesh.primitive();
    if (!type || !IsRound(*type)) return mesh;
    const int segments = SegmentsFor(screenRadius);
    if (segments >= PrimitiveMesh::kRoundSegments) return mesh;
    std::shared_ptr<Mesh>& build = m_builds[{*type, segments}];
    if (!build) build = PrimitiveMesh::Create(*type, segments);
    return *build;
}

}  // namespace engine::detail
