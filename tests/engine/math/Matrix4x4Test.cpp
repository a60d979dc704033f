/*
 * Holds the 4x4 matrix to the same results as the vector and quaternion operations it stands in
 * for. One fixture matrix, composed from a position, a turn and an uneven scale, is applied,
 * inverted, taken apart and read by row and column. Other tests build small matrices whose answers
 * can be worked out by hand, which fixes storage and multiplication order.
 */
#include <gtest/gtest.h>

#include "engine/math/Matrix4x4.h"

namespace engine {
namespace {

class Matrix4x4Test : public ::testing::Test {
protected:
    const Vector3 position{1, 2, 3};
    const Quaternion rotation = Quaternion::Euler(30, 60, 10);
    const Vector3 scale{2, 3, 0.5f};
    const Matrix4x4 trs = Matrix4x4::TRS(position, rotation, scale);
};

TEST_F(Matrix4x4Test, TrsScalesThenRotatesThenTranslates) {
    const Vector3 p(1, -1, 4);
    const Vector3 expected = rotation * Vector3::Scale(scale, p) + position;
    EXPECT_EQ(trs.MultiplyPoint3x4(p), expected);
    EXPECT_EQ(trs.MultiplyPoint(p), expected);
    EXPECT_EQ(trs.MultiplyVector(p), rotation * Vector3::Scale(scale, p));
}

TEST_F(Matrix4x4Test, TrsColumnsAreExactlyTheTurnedAndScaledAxes) {
    // Transforms refresh through TRS: its columns must match turning each axis, to the last bit.
    for (const Quaternion& turn :
         {rotation, Quaternion::Euler(-170, 5, 95), Quaternion(0.1f, 0.0f, -0.7f, 0.3f),
          Quaternion(0.0f, 0.9f, 0.0f, -0.2f), Quaternion::Identity()}) {
        const Matrix4x4 m = Matrix4x4::TRS(position, turn, scale);
        // Two of the listed turns are not of unit length: the squares of (0.1, 0, -0.7, 0.3) sum
        // to 0.59. TRS must match the normalized turn, or the columns would be stretched.
        const Quaternion unit = Quaternion::Normalize(turn);
        const Vector3 axes[3] = {unit * Vector3::Right() * scale.x, unit * Vector3::Up() * scale.y,
                                 unit * Vector3::Forward() * scale.z};
        for (int c = 0; c < 3; ++c) {
            // Compared float by float, because Vector3 equality tolerates small differences.
            // Column c starts at element 4 * c.
            EXPECT_EQ(m.m[4 * c], axes[c].x) << c;
            EXPECT_EQ(m.m[4 * c + 1], axes[c].y) << c;
            EXPECT_EQ(m.m[4 * c + 2], axes[c].z) << c;
        }
    }
}

TEST_F(Matrix4x4Test, InverseUndoesTheTransform) {
    const Vector3 p(5, 6, 7);
    EXPECT_EQ(trs.Inverse().MultiplyPoint3x4(trs.MultiplyPoint3x4(p)), p);
    const Matrix4x4 product = trs * trs.Inverse();
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column)
            EXPECT_NEAR(product(row, column), row == column ? 1 : 0, 1e-5f);
    }
}

TEST_F(Matrix4x4Test, SingularMatrixInvertsToZero) {
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).Inverse(), Matrix4x4::Zero());
}

TEST_F(Matrix4x4Test, DecomposesIntoItsParts) {
    EXPECT_EQ(trs.GetPosition(), position);
    EXPECT_EQ(trs.LossyScale(), scale);
    EXPECT_EQ(trs.Rotation(), rotation);
}

TEST_F(Matrix4x4Test, ColumnsAndRowsReadTheSameElements) {
    EXPECT_EQ(trs.GetColumn(3), Vector4(position, 1.0f));
    EXPECT_EQ(trs.GetRow(3), Vector4(0, 0, 0, 1));
    Matrix4x4 m = Matrix4x4::Identity();
    m.SetRow(1, {5, 6, 7, 8});
    EXPECT_EQ(m(1, 2), 7.0f);
    EXPECT_EQ(m.GetColumn(2), Vector4(0, 7, 1, 0));
}

TEST_F(Matrix4x4Test, ProductAppliesTheRightOperandFirst) {
    const Matrix4x4 move = Matrix4x4::Translate({10, 0, 0});
    const Matrix4x4 turn = Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0));
    // The turn takes (0, 0, 1) to (1, 0, 0), then the move adds 10. Reversed, (10, 0, 1) is turned
    // to (1, 0, -10).
    EXPECT_EQ((move * turn).MultiplyPoint(Vector3::Forward()), Vector3(11, 0, 0));
    EXPECT_EQ((turn * move).MultiplyPoint(Vector3::Forward()), Vector3(1, 0, -10));
}

}  // namespace
}  // namespace engine
